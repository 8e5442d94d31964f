#pragma once
// Base of data assets (stat records, tables): loaded from content/assets, shared by scenes, outliving them.
#include <string>

namespace eng {

class Asset {
  public:
    virtual ~Asset() = default;
    const std::string& AssetPath() const { return _assetPath; }
    void SetAssetPath(std::string p) { _assetPath = std::move(p); }

  private:
    std::string _assetPath;
};

}  // namespace eng
