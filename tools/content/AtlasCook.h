#pragma once

#include "content/Content.h"

namespace ringside {

/// Makes resources of the files below atlases/: for each folder <Name>, "SpriteAtlas/<Name>.json" and one image with
/// all of the folder's. A fault throws.
FileMap CookAtlases(const FileMap& sources);

}  // namespace ringside
