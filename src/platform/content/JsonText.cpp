/*
 * Parses JSON text into a document tree while capping how deeply objects and arrays may nest, and
 * turns a failure into a line, column and message instead of an exception. ParseJson feeds the
 * library's SAX parser into LimitedBuilder, which forwards each event to the library's own tree
 * builder and counts open containers. Syntax and number errors record their place through
 * parse_error, while crossing the depth limit only sets a flag, so ParseJson rescans the text to
 * locate it.
 */
#include "JsonText.h"

namespace eng {

using json = nlohmann::json;

namespace {

// The library's document builder, with a depth count and the fault kept instead of thrown.
class LimitedBuilder {
  public:
    // The false turns off exceptions in the tree builder. The output, the text and the fault are
    // held by reference or view, so they must outlive this object.
    LimitedBuilder(json& out, std::string_view text, int maxDepth, JsonFault& fault)
        : _dom(out, false), _text(text), _maxDepth(maxDepth), _fault(fault) {}

    bool null() { return _dom.null(); }
    bool boolean(bool v) { return _dom.boolean(v); }
    bool number_integer(json::number_integer_t v) { return _dom.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return _dom.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return _dom.number_float(v, s); }
    bool string(json::string_t& v) { return _dom.string(v); }
    bool binary(json::binary_t& v) { return _dom.binary(v); }
    // Deeper() comes first so that a container past the limit never reaches the tree; returning
    // false makes the parser stop without calling parse_error.
    bool start_object(std::size_t n) { return Deeper() && _dom.start_object(n); }
    bool key(json::string_t& v) { return _dom.key(v); }
    bool end_object() {
        --_depth;
        return _dom.end_object();
    }
    bool start_array(std::size_t n) { return Deeper() && _dom.start_array(n); }
    bool end_array() {
        --_depth;
        return _dom.end_array();
    }
    // For "[1e999]" the position is 6 and the token 5 long, so 6 - 5 + 1 = 2, the column of the
    // "1".
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& ex) {
        // The place of a number too large is where it starts, not where it ends.
        Place(ex.id == 406 && position >= token.size() ? position - token.size() + 1 : position);
        if (ex.id == 406) {
            _fault.what = "the number '" + token + "' is out of range";
        } else {
            // "[json.exception.parse_error.101] parse error at line 1, column 9: syntax error while parsing
            // object - unexpected '}'; expected string literal" keeps what follows the place.
            std::string m = ex.what();
            // The prefix is cut only if "parse error" stands before the first colon, so other
            // messages stay whole.
            if (auto colon = m.find(": "); colon != std::string::npos && m.find("parse error") < colon)
                m = m.substr(colon + 2);
            _fault.what = m;
        }
        return false;
    }

    bool TooDeep() const { return _tooDeep; }

  private:
    bool Deeper() {
        if (++_depth <= _maxDepth) return true;
        _tooDeep = true;
        return false;
    }
    void Place(std::size_t position) {
        _fault.line = 1;
        _fault.column = 1;
        // The position counts the character that failed; report that character's place.
        std::size_t end = position > 0 ? std::min(position - 1, _text.size()) : 0;
        // Columns count bytes, so a multi-byte UTF-8 character advances the column by more than
        // one.
        for (std::size_t i = 0; i < end; ++i) {
            if (_text[i] == '\n') {
                ++_fault.line;
                _fault.column = 1;
            } else {
                ++_fault.column;
            }
        }
    }

    nlohmann::detail::json_sax_dom_parser<json> _dom;
    std::string_view _text;
    int _maxDepth;
    int _depth = 0;
    bool _tooDeep = false;
    JsonFault& _fault;
};

}  // namespace

std::string JsonFault::Describe() const {
    if (line <= 0) return what;
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what;
}

bool ParseJson(std::string_view text, json& out, JsonFault& fault, int maxDepth) {
    out = json();
    fault = JsonFault{};
    LimitedBuilder builder(out, text, maxDepth, fault);
    bool ok = json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true, false);
    if (ok && !builder.TooDeep()) return true;
    if (builder.TooDeep()) {
        // Find where the limit was crossed to point at it.
        int depth = 0, line = 1, column = 1;
        bool inString = false, escaped = false;
        // Brackets inside strings must not count, and an escaped quote must not end a string. The
        // break comes before the column advances: with a limit of 2, "[[[" reports column 3.
        for (char c : text) {
            if (inString) {
                if (escaped)
                    escaped = false;
                else if (c == '\\')
                    escaped = true;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                if (++depth > maxDepth) break;
            } else if (c == '}' || c == ']') {
                --depth;
            }
            if (c == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        fault.line = line;
        fault.column = column;
        fault.what = "nested deeper than " + std::to_string(maxDepth) + " levels";
    } else if (fault.what.empty()) {
        fault.what = "not valid JSON";
    }
    // Drops whatever was built before the failure, so the caller gets null rather than a partial
    // document.
    out = json();
    return false;
}

}  // namespace eng
