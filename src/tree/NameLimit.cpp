/*
 * Measures names in the unit the system limits, and checks a name one component at a time.
 */
#include "NameLimit.h"

#include "Separators.h"

#include <algorithm>

std::size_t nameLength(std::string_view component)
{
#ifdef _WIN32
    std::size_t units = 0;
    for (const char c : component) {
        const auto byte = static_cast<unsigned char>(c);
        // A lead byte of 0xF0 or more opens a character beyond U+FFFF, hence two units.
        if ((byte & 0xC0) != 0x80) // each character's first byte
            units += byte >= 0xF0 ? 2 : 1;
    }
    return units;
#else
    return component.size();
#endif
}

bool isNameTooLong(std::string_view name)
{
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find_first_of(pathSeparators, start), name.size());
        if (nameLength(name.substr(start, end - start)) > maxNameLength)
            return true;
        // After the last component `end` is name.size(), so this ends the loop.
        start = end + 1;
    }
    return false;
}
