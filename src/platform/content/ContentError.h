#pragma once
// One clear message about malformed content: which file, which object, which field, what is wrong.
#include <stdexcept>
#include <string>

namespace eng {

struct ContentError : std::runtime_error {
    ContentError(std::string file, std::string objectPath, std::string field, const std::string& what)
        : std::runtime_error(Format(file, objectPath, field, what)),
          file(std::move(file)),
          objectPath(std::move(objectPath)),
          field(std::move(field)) {}
    std::string file, objectPath, field;

    static std::string Format(const std::string& file, const std::string& object, const std::string& field,
                              const std::string& what) {
        std::string s = file;
        if (!object.empty()) s += ": object '" + object + "'";
        if (!field.empty()) s += ": field '" + field + "'";
        return s + ": " + what;
    }
};

}  // namespace eng
