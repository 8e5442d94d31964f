#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it afterwards.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

class TempFolder {
  public:
    // `prefix` names what the folder is for, so one left by a killed run can be told apart.
    explicit TempFolder(const std::string& prefix = "mill-test") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~TempFolder() { Remove(); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // A moved folder is removed by its new holder alone.
    TempFolder(TempFolder&& other) noexcept : _path(std::move(other._path)) { other._path.clear(); }
    TempFolder& operator=(TempFolder&& other) noexcept {
        if (this != &other) {
            Remove();
            _path = std::move(other._path);
            other._path.clear();
        }
        return *this;
    }

    const std::string& Path() const { return _path; }
    std::string File(const std::string& name) const { return (std::filesystem::path(_path) / name).string(); }

  private:
    void Remove() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    std::string _path;
};

inline void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
