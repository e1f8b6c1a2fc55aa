#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace eng {

/// Numbers as stored in scenes.
enum class TextAnchor : int {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};
enum class FontStyle : int { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode : int { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode : int { Truncate = 0, Overflow = 1 };

/// A label. Headless it measures with a fixed advance per character, so layout and best fit are
/// deterministic; the desktop front end draws it with a real font.
class Text : public Graphic {
public:
    std::string font = "default";
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    /// Multiplies the distance between lines.
    float lineSpacing = 1.f;
    /// Parse <color>, <b>, <i> and <size> tags.
    bool supportRichText = true;
    /// Shrink (or grow) the font between the min and max sizes so the text fits its rect.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    const std::string& text() const { return _text; }
    void SetText(const std::string& text) {
        if (text == _text) return;
        _text = text;
        SetDirty();
    }

    /// What the player reads: the text with its rich-text tags removed.
    std::string displayText() const;
    /// The text split into styled runs (one run when rich text is off).
    std::vector<TextRun> runs() const;
    /// The font size drawn with: fontSize, or the best fit when that is on.
    int resolvedFontSize();
    /// The lines drawn at the resolved size, wrapped to the rect when wrapping.
    std::vector<std::string> lines();

    /// Width of `s` in pixels at `size` with the headless metrics.
    static float MeasureWidth(const std::string& s, int size);
    /// Distance between baselines at `size`, before lineSpacing.
    static float LineHeight(int size);

    Vector2 preferredSize() const override;

    static void Reflect(FieldTable<Text>& f);

protected:
    uint64_t DrawnFieldsHash() const override;

private:
    std::vector<std::string> Wrap(int size, float width, bool wrap) const;
    std::string _text;
};

}  // namespace eng
