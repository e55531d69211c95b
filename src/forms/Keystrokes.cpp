// Characters typed by keys on a US layout, and the reading of keystroke text.
#include "forms/Keystrokes.h"

#include <array>
#include <string>

#include "automation/Utf8.h"
#include "forms/Control.h"
#include "forms/Errors.h"
#include "platform/Keyboard.h"

namespace forms {
namespace {

// Works in both directions between keys and characters. CharacterOfKey tells what a pressed key
// types, and ParseKeystrokes turns keystroke text into a list of key code, modifiers and
// character. The parser's ReadSequence walks the text, calls itself for groups in parentheses and
// hands braces to ReadBraced; both advance the same position and append to the same list. Plain
// characters become keys through KeystrokeForCharacter, which shares the punctuation and
// shifted-digit tables with CharacterOfKey. Malformed text throws, so a caller gets the whole list
// or none.
constexpr int16_t kSpace = 32;
constexpr int16_t kNumpad0 = 96, kNumpad9 = 105, kSubtract = 109, kDecimal = 110, kDivide = 111;
constexpr int16_t kCtrlEnterCharacter = 10, kCtrlBackspaceCharacter = 127;
constexpr int16_t kLargestKeyAscii = 0x7FFF;
// The position is the digit: Shift+0 types the first character, Shift+1 the second.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

// The punctuation keys of a US layout: key code, character, character with Shift.
struct PunctuationKey {
    int16_t keyCode;
    char plain;
    char shifted;
};
constexpr std::array<PunctuationKey, 11> kPunctuation = {{
    {186, ';', ':'},
    {187, '=', '+'},
    {188, ',', '<'},
    {189, '-', '_'},
    {190, '.', '>'},
    {191, '/', '?'},
    {192, '`', '~'},
    {219, '[', '{'},
    {220, '\\', '|'},
    {221, ']', '}'},
    {222, '\'', '"'},
}};

// Names stand in capitals because NamedKeyCode upper-cases what it looks up, and have at least two
// characters because ReadBraced takes a single one as the character itself.
struct NamedKey {
    const char* name;
    int16_t keyCode;
};
constexpr std::array<NamedKey, 30> kNamedKeys = {{
    {"BACKSPACE", platform::vk::Back}, {"BS", platform::vk::Back}, {"BKSP", platform::vk::Back},
    {"BREAK", 3}, {"CAPSLOCK", 20}, {"DELETE", platform::vk::Delete}, {"DEL", platform::vk::Delete},
    {"DOWN", platform::vk::Down}, {"END", platform::vk::End}, {"ENTER", platform::vk::Return},
    {"ESC", platform::vk::Escape}, {"ESCAPE", platform::vk::Escape}, {"HELP", 47},
    {"HOME", platform::vk::Home}, {"INSERT", platform::vk::Insert}, {"INS", platform::vk::Insert},
    {"LEFT", platform::vk::Left}, {"NUMLOCK", platform::vk::NumLock}, {"PGDN", platform::vk::Next},
    {"PGUP", platform::vk::Prior}, {"PRTSC", 44}, {"RIGHT", platform::vk::Right}, {"SCROLLLOCK", 145},
    {"TAB", platform::vk::Tab}, {"UP", platform::vk::Up}, {"ADD", platform::vk::Add},
    {"SUBTRACT", kSubtract}, {"MULTIPLY", platform::vk::Multiply}, {"DIVIDE", kDivide},
    {"SPACE", kSpace},
}};
constexpr int kFunctionKeys = 16;

[[noreturn]] void Malformed(std::string_view text, const std::string& why) {
    ThrowError(error::InvalidProcedureCall, "Keystroke text \"" + std::string(text) + "\": " + why);
}

// The key that types `character` on a US layout, with the modifiers it needs.
Keystroke KeystrokeForCharacter(char32_t character, int16_t shift) {
    // A letter's key code is that of its capital: "a" gives 65 with no Shift added, "A" gives 65
    // with Shift.
    if (character >= 'a' && character <= 'z') return {static_cast<int16_t>(character - 'a' + 'A'), shift, 0};
    if (character >= 'A' && character <= 'Z') {
        return {static_cast<int16_t>(character), static_cast<int16_t>(shift | modifier::Shift), 0};
    }
    if (character >= '0' && character <= '9') return {static_cast<int16_t>(character), shift, 0};
    if (character == ' ') return {kSpace, shift, 0};
    if (character == '\t') return {platform::vk::Tab, shift, 0};
    if (character == '\r' || character == '\n') return {platform::vk::Return, shift, 0};
    // Finds "%", for one, at position 5, which makes it the 5 key with Shift.
    for (int digit = 0; digit < 10; ++digit) {
        if (character == static_cast<char32_t>(kShiftedDigits[digit])) {
            return {static_cast<int16_t>('0' + digit), static_cast<int16_t>(shift | modifier::Shift), 0};
        }
    }
    for (const auto& key : kPunctuation) {
        if (character == static_cast<char32_t>(key.plain)) return {key.keyCode, shift, 0};
        if (character == static_cast<char32_t>(key.shifted)) {
            return {key.keyCode, static_cast<int16_t>(shift | modifier::Shift), 0};
        }
    }
    if (character > static_cast<char32_t>(kLargestKeyAscii)) {
        ThrowError(error::InvalidProcedureCall, "A typed character must lie between 0 and 32767");
    }
    // No key of the layout types it, so the character itself is carried with key code 0: "é" gives
    // 233.
    return {0, shift, static_cast<int16_t>(character)};
}

int16_t NamedKeyCode(std::string_view text, const std::string& name) {
    const std::string upper = automation::ToUpperAscii(name);
    for (const auto& key : kNamedKeys) {
        if (upper == key.name) return key.keyCode;
    }
    if (upper.size() >= 2 && upper[0] == 'F') {
        const std::string digits = upper.substr(1);
        // The digit and length checks come first so that std::stoi cannot fail. "f12" gives 12 and
        // the code 11 above F1; "F0" and "F17" fall through to the error.
        if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() <= 2) {
            const int n = std::stoi(digits);
            if (n >= 1 && n <= kFunctionKeys) return static_cast<int16_t>(platform::vk::F1 + n - 1);
        }
    }
    Malformed(text, "unknown key {" + name + "}");
}

// Reads one text per object, as the position and the collected keys are never reset. Parsing works
// on the code points in chars_; text_ is kept for error messages and is only a view, so the
// caller's text must outlive the reader.
class KeystrokeReader {
public:
    explicit KeystrokeReader(std::string_view text) : text_(text), chars_(automation::ToUtf32(text)) {}

    std::vector<Keystroke> Read() {
        ReadSequence(0, false);
        return keys_;
    }

private:
    // Reads up to the end, or up to the ")" closing a group; `shift` applies to every key.
    void ReadSequence(int16_t shift, bool inGroup) {
        // Modifiers seen but not yet used; they add up, so "+^a" is the A key with Shift and Ctrl.
        int16_t pending = 0;
        while (at_ < chars_.size()) {
            const char32_t c = chars_[at_];
            if (c == '+' || c == '^' || c == '%') {
                pending |= c == '+' ? modifier::Shift : c == '^' ? modifier::Ctrl : modifier::Alt;
                ++at_;
                continue;
            }
            // Pending modifiers apply to the next key or group only. In "+(ab)c" the group is read
            // with Shift held, so a and b get it, and c does not.
            const auto held = static_cast<int16_t>(shift | pending);
            pending = 0;
            if (c == '(') {
                ++at_;
                ReadSequence(held, true);
                continue;
            }
            if (c == ')') {
                if (!inGroup) Malformed(text_, "\")\" without \"(\"");
                ++at_;
                return;
            }
            if (c == '{') {
                ReadBraced(held);
                continue;
            }
            if (c == '}') Malformed(text_, "\"}\" without \"{\"");
            ++at_;
            keys_.push_back(c == '~' ? Keystroke{platform::vk::Return, held, 0} : KeystrokeForCharacter(c, held));
        }
        if (inGroup) Malformed(text_, "\"(\" without \")\"");
        if (pending != 0) Malformed(text_, "a modifier without a key");
    }

    void ReadBraced(int16_t shift) {
        ++at_;  // "{"
        // "{}}" types a closing brace: the first "}" is the name.
        std::size_t end = at_ < chars_.size() && chars_[at_] == '}' ? at_ + 1 : at_;
        while (end < chars_.size() && chars_[end] != '}') ++end;
        if (end >= chars_.size()) Malformed(text_, "\"{\" without \"}\"");
        const std::string inside = automation::ToUtf8(std::u32string_view(chars_).substr(at_, end - at_));
        at_ = end + 1;

        std::string name = inside;
        int repeat = 1;
        // The last blank splits off the count: "{LEFT 3}" is LEFT three times. A blank at the very
        // start belongs to the name, so "{ }" types a space.
        if (const auto blank = inside.rfind(' '); blank != std::string::npos && blank > 0) {
            name = inside.substr(0, blank);
            const std::string count = inside.substr(blank + 1);
            // Four digits at most keep std::stoi in range and the repeats at 9999 or fewer; a
            // count of 0 adds no key.
            if (count.empty() || count.size() > 4 || count.find_first_not_of("0123456789") != std::string::npos) {
                Malformed(text_, "bad repeat count in {" + inside + "}");
            }
            repeat = std::stoi(count);
        }
        if (name.empty()) Malformed(text_, "empty {}");
        Keystroke key{};
        const std::u32string nameChars = automation::ToUtf32(name);
        if (nameChars.size() == 1) {
            key = KeystrokeForCharacter(nameChars[0], shift);  // "{+}", "{(}", "{a}": the character itself
        } else {
            key = {NamedKeyCode(text_, name), shift, 0};
        }
        for (int i = 0; i < repeat; ++i) keys_.push_back(key);
    }

    std::string_view text_;
    std::u32string chars_;
    std::size_t at_ = 0;
    std::vector<Keystroke> keys_;
};

}  // namespace

// Returns 0 for a key that types nothing. The order of the tests matters: Alt rules out every
// character, and letters come before the general Ctrl case because Ctrl gives them control
// characters.
int16_t CharacterOfKey(int16_t keyCode, int16_t shift, bool capsLock) {
    if ((shift & modifier::Alt) != 0) return 0;
    const bool shifted = (shift & modifier::Shift) != 0;
    const bool ctrl = (shift & modifier::Ctrl) != 0;
    if (keyCode >= 'A' && keyCode <= 'Z') {
        // Ctrl+C gives 67 - 65 + 1 = 3.
        if (ctrl) return static_cast<int16_t>(keyCode - 'A' + 1);
        // Shift and CapsLock cancel each other: with both on, the A key types "a".
        return shifted != capsLock ? keyCode : static_cast<int16_t>(keyCode - 'A' + 'a');
    }
    if (ctrl) {
        if (keyCode == platform::vk::Return) return kCtrlEnterCharacter;
        if (keyCode == platform::vk::Back) return kCtrlBackspaceCharacter;
        if (keyCode == kSpace) return kSpace;
        return 0;
    }
    if (keyCode >= '0' && keyCode <= '9') return shifted ? kShiftedDigits[keyCode - '0'] : keyCode;
    // Key 103 gives "7"; Shift makes no difference here.
    if (keyCode >= kNumpad0 && keyCode <= kNumpad9) return static_cast<int16_t>('0' + keyCode - kNumpad0);
    switch (keyCode) {
    case platform::vk::Multiply: return '*';
    case platform::vk::Add: return '+';
    case kSubtract: return '-';
    case kDecimal: return '.';
    case kDivide: return '/';
    case kSpace: return kSpace;
    case platform::vk::Return: return platform::vk::Return;
    case platform::vk::Tab: return platform::vk::Tab;
    case platform::vk::Back: return platform::vk::Back;
    case platform::vk::Escape: return platform::vk::Escape;
    default: break;
    }
    for (const auto& key : kPunctuation) {
        if (key.keyCode == keyCode) return shifted ? key.shifted : key.plain;
    }
    return 0;
}

// The reader is used up within this one expression, so its view of the text stays valid.
std::vector<Keystroke> ParseKeystrokes(std::string_view text) { return KeystrokeReader(text).Read(); }

}  // namespace forms
