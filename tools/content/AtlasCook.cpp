/*
 * Packs the images of each atlas folder into one page and describes where each sprite lies.
 * CookAtlases first sorts the sources by folder, with AddSource decoding images and reading notes,
 * and then cooks one atlas after another. Cook lets Arrange choose the page and the places, Paste
 * copies the pixels and WriteSprite records the rectangle. Images and places are matched by order
 * alone, so both must be walked in the order of the image map.
 */
#include "content/AtlasCook.h"

#include <stb_rect_pack.h>

#include "engine/core/Files.h"
#include "engine/core/JsonMapper.h"
#include "engine/render/Image.h"

namespace ringside {
namespace {

constexpr std::string_view notesFile = "sprites.json";
/// Each image's edge is repeated this far, so that filtering never reaches a neighbour.
constexpr int margin = 2;
constexpr int maxPageSide = 4096;

/// What sprites.json may say of a sprite.
struct Notes {
    static void Describe(Class<Notes>& c) {
        c.Field("border", &Notes::border).Field("pivot", &Notes::pivot).Field("pixelsPerUnit", &Notes::pixelsPerUnit);
    }

    Vector4 border;
    Vector2 pivot = {0.5f, 0.5f};
    float pixelsPerUnit = 100;
};

struct Atlas {
    // Both maps use the file name without its extension as key, which is how notes find their
    // image.
    std::map<std::string, Image> images;
    std::map<std::string, Notes> notes;
};

void AddSource(Atlas& atlas, const std::string& file, const std::string& bytes) {
    const std::string_view name = Files::NameOf(file);
    if (name == notesFile) {
        const JsonReader strict([](std::string_view, const ClassInfo&) { return nullptr; });
        return strict.Read(JsonDocument(bytes, "atlases/" + file).Root(), atlas.notes);
    }
    // Decoding faults and the clash thrown here are both caught below, so that either message
    // names the file. For example, hero.png and hero.jpg in one folder would both be the sprite
    // "hero".
    try {
        if (!atlas.images.emplace(Files::WithoutExtension(name), Image::Decode(bytes)).second) {
            throw Error("another image has the same name");
        }
    } catch (const Error& error) {
        throw Error("atlases/{}: {}", file, error.what());
    }
}

/// Places the rectangles on the smallest page of power-of-two sides that holds them, and gives that page.
Image Arrange(std::vector<stbrp_rect>& places, std::string_view name) {
    // Width and height double in turn, from 4 by 4 to 8 by 4, 8 by 8, 16 by 8 and so on. A 60 by
    // 60 image needs 64 by 64 with its margins and so gets exactly that page.
    for (int width = 4, height = 4; width <= maxPageSide; (width == height ? width : height) *= 2) {
        // With as many nodes as the page is wide, the packer need not round widths up.
        std::vector<stbrp_node> nodes(width);
        stbrp_context packer;
        stbrp_init_target(&packer, width, height, nodes.data(), width);
        // A failed try leaves places half filled, but the next one sets them anew. The packer
        // gives the rectangles back in their original order, which Cook relies on. A folder
        // without images gets the smallest page.
        if (places.empty() || stbrp_pack_rects(&packer, places.data(), static_cast<int>(places.size())))
            return {width, height};
    }
    throw Error("atlases/{}: the images do not fit on {} by {} pixels", name, maxPageSide, maxPageSide);
}

void Paste(const Image& image, const stbrp_rect& place, Image& page) {
    for (int y = 0; y < place.h; ++y) {
        for (int x = 0; x < place.w; ++x) {
            // Clamping repeats the edge pixels in the margin: an image 3 wide fills 7 columns,
            // taken from its columns 0, 0, 0, 1, 2, 2, 2.
            const uint8_t* pixel =
                image.At(std::clamp(x - margin, 0, image.width - 1), std::clamp(y - margin, 0, image.height - 1));
            std::copy_n(pixel, 4, page.At(place.x + x, place.y + y));
        }
    }
}

void WriteSprite(JsonWriter& writer, const Rect& rect, const Notes& notes) {
    WriteJson(writer.BeginObject().Key("rect"), typeOf<Rect>, &rect);
    writer.Key("border").BeginArray();
    for (int i = 0; i < 4; ++i) writer.Number(notes.border[i]);
    writer.EndArray().Key("pivot").BeginArray().Number(notes.pivot.x).Number(notes.pivot.y).EndArray();
    writer.Key("pixelsPerUnit").Number(notes.pixelsPerUnit).EndObject();
}

void Cook(const std::string& name, Atlas& atlas, FileMap& resources) {
    // Notes without an image would otherwise be dropped silently, since the loop below goes by
    // images.
    for (const auto& [sprite, notes] : atlas.notes) {
        if (!atlas.images.contains(sprite))
            throw Error("atlases/{}/{}: there is no image \"{}\"", name, notesFile, sprite);
    }

    std::vector<stbrp_rect> places;
    for (const auto& [sprite, image] : atlas.images) {
        places.push_back({.w = image.width + 2 * margin, .h = image.height + 2 * margin});
    }
    Image page = Arrange(places, name);

    const std::string path = "SpriteAtlas/" + name;
    JsonWriter writer;
    writer.BeginObject().Key("class").String("SpriteAtlas").Key("name").String(name);
    writer.Key("texture").String(path + ".page").Key("sprites").BeginObject();
    auto place = places.begin();
    for (const auto& [sprite, image] : atlas.images) {
        Paste(image, *place, page);
        // The margin is left out of the sprite's rectangle: an image placed at (0, 0) is recorded
        // at (2, 2) in its own size.
        const Vector4 rect(place->x + margin, place->y + margin, image.width, image.height);
        // The lookup adds default notes for a sprite that has none, which is why the atlas is not
        // const.
        WriteSprite(writer.Key(sprite), {rect.x, rect.y, rect.z, rect.w}, atlas.notes[sprite]);
        ++place;
    }
    resources[path + ".json"] = writer.EndObject().EndObject().GetText();
    resources[path + ".page.png"] = page.ToPng();
}

}  // namespace

FileMap CookAtlases(const FileMap& sources) {
    std::map<std::string, Atlas> atlases;
    for (const auto& [file, bytes] : sources) {
        // A file's folder names its atlas, so one that lies directly in atlases/ has nowhere to
        // go.
        if (Files::FolderOf(file).empty()) throw Error("atlases/{}: it belongs in the folder of an atlas", file);
        AddSource(atlases[std::string(Files::FolderOf(file))], file, bytes);
    }

    FileMap resources;
    for (auto& [name, atlas] : atlases) Cook(name, atlas, resources);
    return resources;
}

}  // namespace ringside
