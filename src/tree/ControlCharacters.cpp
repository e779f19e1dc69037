/*
 * Finds control characters in a single code point or in a UTF-8 name, which is searched byte by
 * byte without being decoded.
 */
#include "ControlCharacters.h"

bool isControlCharacter(char32_t character)
{
    return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

bool hasControlCharacter(std::string_view utf8Name)
{
    for (std::size_t i = 0; i < utf8Name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(utf8Name[i]);
        // Only bytes below 0x80 are characters by themselves: without that bound, the second byte
        // of « Å » (C3 85) would pass for U+0085.
        if (byte < 0x80 && isControlCharacter(byte))
            return true;
        // U+0080 to U+009F are encoded as C2 80 to C2 9F.
        if (byte == 0xC2 && i + 1 < utf8Name.size()) {
            const auto next = static_cast<unsigned char>(utf8Name[i + 1]);
            if (next >= 0x80 && next <= 0x9F)
                return true;
        }
    }
    return false;
}
