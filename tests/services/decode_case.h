#pragma once

#include <ostream>

// One answer body for a decoder table, and whether the decoder must accept it.
struct DecodeCase
{
    const char* name;
    const char* body;
    bool decodes;
};

inline void PrintTo(const DecodeCase& decodeCase, std::ostream* out)
{
    *out << decodeCase.name;
}
