#pragma once

#include "engine/core/Asset.h"

namespace ringside {

/// An outline font. What it lacks comes from the system's font, and what that lacks too is drawn as an empty box.
class Font : public Asset {
public:
    /// One byte of coverage for each pixel, in rows from the bottom up.
    struct Bitmap {
        /// Of the bottom left pixel, from the pen on the baseline.
        glm::ivec2 offset;
        glm::ivec2 size;
        std::vector<uint8_t> coverage;
    };

    /// The height of a line and of its part above the baseline, in font sizes. They are the same for all fonts, so a
    /// layout does not depend on which font a machine has.
    static constexpr float lineHeight = 1.25f;
    static constexpr float ascent = 0.98f;

    Font();
    ~Font() override;

    static void Describe(Class<Font>& c) { c.Base<Asset>(); }

    /// The installed font that best covers Chinese and Latin.
    static Font& System();
    /// Sets the search for that font going on another thread, for a start that will soon show text.
    static void StartFindingSystem();
    /// Of a font file's bytes: TrueType, OpenType, or a collection of them, of which it is the first face. A broken
    /// font is logged under `name` and draws only boxes.
    static Ref<Font> Decode(std::string bytes, std::string_view name);

    /// False for a font that could not be read, which draws only boxes.
    bool IsUsable() const { return _face != nullptr; }
    /// Why it is not usable, in a reader's words; empty when it is.
    const std::string& GetProblem() const { return _problem; }

    /// "Path#1" is the second face of a collection.
    Ref<Object> FindPart(std::string_view part, const ClassInfo& wanted) override;
    bool HasPartInUse() const override;

    /// How far the pen moves, in font sizes.
    float GetAdvance(char32_t letter, bool bold);
    Bitmap Draw(char32_t letter, int pixelSize, bool bold);

private:
    struct Face;

    /// The face that has `letter`; null when none has.
    Face* FindFace(char32_t letter);
    void TearDown() override;

    std::unique_ptr<Face> _face;
    std::string _problem;
    std::unordered_map<char32_t, float> _advances;
    /// The other faces of a collection that have been asked for, by number.
    std::map<int, Ref<Font>> _faces;
};

}  // namespace ringside
