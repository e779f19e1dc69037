#pragma once

#include <string_view>

// Whether a character is a control character (Unicode category Cc: U+0000 to U+001F and
// U+007F to U+009F).
bool isControlCharacter(char32_t character);

// Whether a UTF-8 name holds a control character. Such a name cannot be made as it is: a NUL
// cuts it short, and a newline or tab makes a name nobody can type back. The tree refuses it
// and the name dialog does too.
bool hasControlCharacter(std::string_view utf8Name);
