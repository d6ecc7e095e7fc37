/*
 * Loads outline fonts through FreeType, measures and draws single letters, and finds a fallback
 * font with fontconfig. The search runs on another thread, and System waits for its result when
 * the fallback is first needed. The system font, decoded bytes and further faces of a collection
 * all go through Face::Open. GetAdvance and Draw both ask FindFace, which tries the font itself
 * and then the system's; without a face they fall back to a fixed width and a drawn box.
 */
#include "engine/ui/Font.h"

#include <fontconfig/fontconfig.h>
#include <freetype/freetype.h>
#include <freetype/ftadvanc.h>
#include <freetype/ftoutln.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <future>

#include "engine/core/Background.h"
#include "engine/core/Services.h"

namespace ringside {
namespace {

/// In font sizes.
constexpr float boldWeight = 0.04f;
// Fits what DrawBox draws: 0.1 of space, a box 0.5 wide, and 0.1 of space after it.
constexpr float boxAdvance = 0.7f;

// The release function is part of the type, so the pointer carries no deleter of its own and can
// be made from the raw pointer alone.
template <class T, auto Release>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(Release), Release>>;

struct SystemFont {
    /// Its path and its number in that file, found on another thread.
    std::future<std::pair<std::string, int>> found;
    // Null until System is first called. From then on it is set, even if to an unusable font, so
    // the search is not started again.
    Ref<Font> font;
};

/// Its path, and its number in that file.
std::pair<std::string, int> FindSystemFont() {
    const Owned<FcConfig, &FcConfigDestroy> config(FcInitLoadConfigAndFonts());
    const Owned<FcPattern, &FcPatternDestroy> wanted(
        FcNameParse(reinterpret_cast<const FcChar8*>("WenQuanYi Micro Hei,sans-serif:lang=zh-cn:scalable=true")));
    if (!config || !wanted) return {};
    // Fontconfig expects both substitutions to be applied to a pattern before it is matched.
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());

    FcResult result;
    const Owned<FcPattern, &FcPatternDestroy> match(FcFontMatch(config.get(), wanted.get(), &result));
    FcChar8* path = nullptr;
    int index = 0;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch) return {};
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &index);
    // `path` points into `match`, so it is copied into the result before `match` is released.
    return {reinterpret_cast<const char*>(path), index};
}

/// A font file that FreeType reads as it needs, rather than one that it maps: it takes a glyph's few bytes at a time
/// from a file of megabytes, and a mapping keeps each page that it has touched, and the pages around it, in memory.
class FileStream : public FT_StreamRec {
public:
    /// Null when the file cannot be read.
    static std::unique_ptr<FileStream> Open(const std::string& path) {
        const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status = {};
        if (file < 0 || fstat(file, &status) != 0) {
            if (file >= 0) ::close(file);
            return nullptr;
        }
        return std::unique_ptr<FileStream>(new FileStream(file, status.st_size));
    }
    FileStream(const FileStream&) = delete;
    // Qualified because FT_StreamRec has a member named `close`. That member stays null, so
    // FreeType leaves the descriptor to this destructor.
    ~FileStream() { ::close(descriptor.value); }

private:
    FileStream(int file, off_t bytes) : FT_StreamRec{} {
        descriptor.value = file;
        size = static_cast<unsigned long>(bytes);
        read = &Read;
    }

    /// A count of 0 asks whether FreeType may seek there, and 0 says yes.
    static unsigned long Read(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
        if (count == 0) return offset > stream->size ? 1 : 0;
        // Takes its own offset, so there is no file position to keep. A failure gives -1, which as
        // an unsigned count would be huge; 0 tells FreeType that the bytes did not come.
        const ssize_t got = pread(stream->descriptor.value, buffer, count, static_cast<off_t>(offset));
        return got < 0 ? 0 : static_cast<unsigned long>(got);
    }
};

// For a size of 28 the stroke is 2 and the box is 14 by 21, starting 2 pixels right of the pen on
// the baseline. The lower bounds of 1 keep tiny sizes from giving an empty box or no stroke.
Font::Bitmap DrawBox(int pixelSize) {
    const int stroke = std::max(pixelSize / 14, 1);
    Font::Bitmap box = {{pixelSize / 10, 0}, glm::max(glm::ivec2(pixelSize / 2, pixelSize * 3 / 4), 1), {}};
    for (int y = 0; y < box.size.y; ++y) {
        for (int x = 0; x < box.size.x; ++x) {
            box.coverage.push_back(std::min({x, y, box.size.x - 1 - x, box.size.y - 1 - y}) < stroke ? 255 : 0);
        }
    }
    return box;
}

}  // namespace

/// Each has a library of its own, because a font may outlive the engine.
struct Font::Face {
    /// Of the file at `path`, or else of `bytes`. Null, with `problem` set, when that is no outline font.
    static std::unique_ptr<Face> Open(std::string path, std::shared_ptr<const std::string> bytes, int index,
                                      std::string& problem) {
        // Set in advance so that the early returns below carry a reason; success clears it.
        problem = "it cannot be read as a font";
        auto opened = std::make_unique<Face>();
        opened->bytes = std::move(bytes);
        if (!path.empty() && !(opened->file = FileStream::Open(path))) return nullptr;
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) != 0) return nullptr;
        // Owned from here on, so a later return of null also ends the library and any face opened
        // in it.
        opened->library.reset(library);

        FT_Open_Args arguments = {};
        if (opened->file) {
            arguments.flags = FT_OPEN_STREAM;
            arguments.stream = opened->file.get();
        } else {
            arguments.flags = FT_OPEN_MEMORY;
            // FreeType does not copy this memory, so `bytes` has to live as long as the face.
            arguments.memory_base = reinterpret_cast<const FT_Byte*>(opened->bytes->data());
            arguments.memory_size = std::ssize(*opened->bytes);
        }
        if (FT_Open_Face(library, &arguments, index, &opened->face) != 0) return nullptr;
        if (!FT_IS_SCALABLE(opened->face)) {
            problem = "it has no outlines, only bitmaps, which cannot be drawn at every size";
            return nullptr;
        }
        problem.clear();
        return opened;
    }

    /// The faces of a collection share them.
    std::shared_ptr<const std::string> bytes;
    /// Or the file that they are read from.
    std::unique_ptr<FileStream> file;
    // Declared after `bytes` and `file`, so it is destroyed before them: ending the library closes
    // the face, which still refers to them.
    Owned<FT_LibraryRec_, &FT_Done_FreeType> library;
    /// Ends with the library.
    FT_Face face = nullptr;
};

// Defined here, where Face is complete, because the unique_ptr to it cannot be destroyed in the
// header.
Font::Font() = default;
Font::~Font() = default;

void Font::StartFindingSystem() {
    SystemFont& system = Service<SystemFont>();
    if (!system.font && !system.found.valid()) system.found = Service<Background>().Start(FindSystemFont);
}

Font& Font::System() {
    Ref<Font>& font = Service<SystemFont>().font;
    if (!font) {
        StartFindingSystem();
        // Blocks until the search is done. The result can be taken from the future once, which is
        // enough because `font` is set right after.
        const auto [path, index] = Service<SystemFont>().found.get();
        font = New<Font>();
        // Open reads `bytes` when the path is empty, so it gets an empty string rather than null.
        font->_face = Face::Open(path, std::make_shared<const std::string>(), index, font->_problem);
        if (!font->_face) Log::Error("no usable font is installed, so texts show as boxes");
    }
    return *font;
}

Ref<Font> Font::Decode(std::string bytes, std::string_view name) {
    Ref<Font> font = New<Font>();
    font->_face = Face::Open("", std::make_shared<const std::string>(std::move(bytes)), 0, font->_problem);
    if (!font->_face) Log::Error("{} is no usable font: {}", name, font->_problem);
    return font;
}

Ref<Object> Font::FindPart(std::string_view part, const ClassInfo& wanted) {
    int index = -1;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), index);
    // The whole of `part` has to be a number within the collection: "1x" stops before its end,
    // "-1" is negative, and an empty part is no number.
    if (!_face || error != std::errc() || end != part.data() + part.size() || index < 0 ||
        index >= _face->face->num_faces || !ClassOf<Font>().IsA(wanted)) {
        return nullptr;
    }
    if (index == 0) return Ref(this);

    // Kept even when the face turns out broken, so asking again returns the same font without
    // logging the error again.
    Ref<Font>& face = _faces[index];
    if (!face) {
        face = New<Font>();
        face->name = fmt::format("{}#{}", name, index);
        face->_face = Face::Open("", _face->bytes, index, face->_problem);
        if (!face->_face) Log::Error("{} is no usable font: {}", face->name, face->_problem);
    }
    return face;
}

bool Font::HasPartInUse() const {
    // `_faces` itself holds one reference to each, so a count above 1 means that someone else has
    // one too.
    return std::ranges::any_of(_faces, [](const auto& face) { return face.second->GetReferenceCount() > 1; });
}

void Font::TearDown() {
    for (const auto& [index, face] : std::exchange(_faces, {})) DestroyImmediate(face);
}

float Font::GetAdvance(char32_t letter, bool bold) {
    // Cached by letter without the bold extra, which is added on return. The fallback is stored
    // first and stays when no face has the letter. With a face, 1024 units of 2048 to the em give
    // 0.5, or 0.54 in bold.
    const auto [known, isNew] = _advances.try_emplace(letter, letter == ' ' ? 0.3f : boxAdvance);
    if (const Face* found = isNew ? FindFace(letter) : nullptr) {
        FT_Fixed units = 0;
        FT_Get_Advance(found->face, FT_Get_Char_Index(found->face, letter), FT_LOAD_NO_SCALE, &units);
        known->second = static_cast<float>(units) / static_cast<float>(found->face->units_per_EM);
    }
    return known->second + (bold ? boldWeight : 0);
}

Font::Bitmap Font::Draw(char32_t letter, int pixelSize, bool bold) {
    const Face* found = FindFace(letter);
    // The size is set at each call because one face serves all sizes, and the system's face serves
    // other fonts as well. Without hinting the shapes match the unscaled advances from GetAdvance.
    if (!found || FT_Set_Pixel_Sizes(found->face, 0, pixelSize) != 0 ||
        FT_Load_Char(found->face, letter, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) {
        return DrawBox(pixelSize);
    }
    FT_GlyphSlot glyph = found->face->glyph;
    // FreeType measures outlines in 64ths of a pixel: at a size of 50 the weight is 2 pixels, or
    // 128.
    if (bold) FT_Outline_Embolden(&glyph->outline, RoundToInt(boldWeight * static_cast<float>(pixelSize) * 64));
    const FT_Bitmap& drawn = glyph->bitmap;
    // `drawn` is filled by the rendering, so its size is checked after it. The limit keeps a glyph
    // at the atlas's `maxPixelSize` of 192 within 768 pixels a side, which fits an empty atlas.
    if (FT_Render_Glyph(glyph, FT_RENDER_MODE_NORMAL) != 0 || std::max(drawn.width, drawn.rows) > 4u * pixelSize) {
        return DrawBox(pixelSize);
    }

    const glm::ivec2 size(drawn.width, drawn.rows);
    // `bitmap_top` is the height of the top edge above the baseline, so a top of 20 with 25 rows
    // puts the bottom at -5.
    Bitmap bitmap = {{glyph->bitmap_left, glyph->bitmap_top - size.y}, size, {}};
    // The rows come from the top down and Bitmap wants them from the bottom up. A row may be
    // padded to `pitch`, so just its first `size.x` bytes are taken; a blank glyph is skipped.
    for (int row = size.y - 1; row >= 0 && size.x > 0; --row) {
        const uint8_t* first = drawn.buffer + static_cast<ptrdiff_t>(row) * drawn.pitch;
        bitmap.coverage.insert(bitmap.coverage.end(), first, first + size.x);
    }
    return bitmap;
}

Font::Face* Font::FindFace(char32_t letter) {
    if (!_face) return nullptr;
    // Index 0 is the font's sign for a missing letter.
    if (FT_Get_Char_Index(_face->face, letter) != 0) return _face.get();
    // The comparison ends the recursion once the system font itself lacks the letter.
    return this == &System() ? nullptr : System().FindFace(letter);
}

}  // namespace ringside
