// Format: the box's character format object. Read from the editor it is a live view — of the
// selection (SelFormat) or of one item (Characters.Item(i).Format) — and setting an attribute
// formats what it views; made on its own it is a detached value, for AddFormat.
//
// Copies of a Format refer to the same thing, as references to one automation object do: two
// copies of a detached Format share one value. A live view must not outlive its editor.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "rtfbox/CharFormat.h"

namespace rtfbox {

class TextModel;
class FormatFont;
class FormatColour;

// The attribute limits of CharFormat.h hold here: other values fail with automation error 380.

class Format {
public:
    // A detached format with the default attributes, or with the given ones.
    Format();
    explicit Format(const CharFormat& value);
    // Live views (used by Editor and Characters).
    static Format OfSelection(TextModel& model);
    static Format OfItem(TextModel& model, std::size_t item);  // 0-based; the end mark is size()

    // Every attribute at once, as it reads now.
    CharFormat Value() const;

    bool Bold() const { return Value().bold; }
    void SetBold(bool value);
    bool Italic() const { return Value().italic; }
    void SetItalic(bool value);
    bool Underline() const { return Value().underline; }
    void SetUnderline(bool value);
    bool Shadow() const { return Value().shadow; }
    void SetShadow(bool value);
    bool Emboss() const { return Value().emboss; }
    void SetEmboss(bool value);
    bool ExtraA() const { return Value().extraA; }  // strikethrough
    void SetExtraA(bool value);
    bool ExtraB() const { return Value().extraB; }  // all capitals
    void SetExtraB(bool value);
    float Size() const { return Value().size; }  // points
    void SetSize(float points);
    float Offset() const { return Value().offset; }  // percent of the font size, positive raised
    void SetOffset(float percent);
    FormatFont Font() const;
    FormatColour Colour() const;

private:
    friend class FormatFont;
    friend class FormatColour;
    enum class Target { Detached, Selection, Item };

    void Change(const std::function<void(CharFormat&)>& change);

    Target target_ = Target::Detached;
    TextModel* model_ = nullptr;
    std::size_t item_ = 0;
    std::shared_ptr<CharFormat> value_;
};

class FormatFont {
public:
    std::string Name() const { return format_.Value().fontName; }
    void SetName(std::string_view name);
    int16_t Charset() const { return format_.Value().charset; }
    void SetCharset(int16_t charset);

private:
    friend class Format;
    explicit FormatFont(Format format) : format_(std::move(format)) {}
    Format format_;
};

class FormatColour {
public:
    uint32_t Value() const { return format_.Value().colour; }  // RGB: red + green * 256 + blue * 65536
    void SetValue(uint32_t rgb);

private:
    friend class Format;
    explicit FormatColour(Format format) : format_(std::move(format)) {}
    Format format_;
};

}  // namespace rtfbox
