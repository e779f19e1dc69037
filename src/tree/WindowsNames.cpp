/*
 * Decides whether a name survives on Windows by splitting it at both separators and testing each
 * piece for forbidden characters, a lost ending and device names. The first piece that fails ends
 * the check. The tests look only at the bytes given, with no system call and no shared state.
 */
#include "WindowsNames.h"

#include <algorithm>
#include <array>

namespace
{

// The cast matters where char is signed: bytes of UTF-8 letters would be negative there, count as
// below 32 and be refused.
bool isForbiddenCharacter(char c)
{
    constexpr std::string_view forbidden = "<>:\"|?*";
    return static_cast<unsigned char>(c) < 32 || forbidden.find(c) != std::string_view::npos;
}

bool isNavigation(std::string_view component)
{
    return component == "." || component == "..";
}

bool endsInDotOrSpace(std::string_view component)
{
    return !component.empty() && (component.back() == '.' || component.back() == ' ');
}

// `upper` must already be in capitals. Only ASCII letters are folded, whatever the locale, and
// texts of different lengths are unequal.
bool equalsUpperCase(std::string_view text, std::string_view upper)
{
    return std::equal(text.begin(), text.end(), upper.begin(), upper.end(), [](char a, char b) {
        return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a) == b;
    });
}

// A port number as Windows reads it: a digit, or a superscript one, two or three.
bool isPortNumber(std::string_view text)
{
    // A superscript takes more than one byte in UTF-8, so it is compared as a string, not as a
    // character.
    if (text.size() == 1)
        return text[0] >= '0' && text[0] <= '9';
    return text == "\u00b9" || text == "\u00b2" || text == "\u00b3";
}

// Windows reads the device name from the part before the first dot, spaces dropped.
bool isDeviceName(std::string_view component)
{
    // For "nul .txt" the stem is "nul ", then "nul", which matches NUL. Without a dot the whole
    // component is the stem.
    auto stem = component.substr(0, component.find('.'));
    while (!stem.empty() && stem.back() == ' ')
        stem.remove_suffix(1);
    constexpr std::array<std::string_view, 6> devices = {"CON", "PRN",    "AUX",
                                                         "NUL", "CONIN$", "CONOUT$"};
    if (std::any_of(devices.begin(), devices.end(),
                    [stem](std::string_view device) { return equalsUpperCase(stem, device); }))
        return true;
    return stem.size() > 3 &&
           (equalsUpperCase(stem.substr(0, 3), "COM") ||
            equalsUpperCase(stem.substr(0, 3), "LPT")) &&
           isPortNumber(stem.substr(3));
}

} // namespace

bool isPortableWindowsComponent(std::string_view component)
{
    if (isNavigation(component))
        return true;
    return std::none_of(component.begin(), component.end(), isForbiddenCharacter) &&
           !endsInDotOrSpace(component) && !isDeviceName(component);
}

bool isPortableWindowsName(std::string_view name)
{
    for (;;) {
        const auto separator = name.find_first_of("/\\");
        if (!isPortableWindowsComponent(name.substr(0, separator)))
            return false;
        if (separator == std::string_view::npos)
            return true;
        // After a trailing separator an empty component is left, which is accepted: "a/" passes.
        name.remove_prefix(separator + 1);
    }
}
