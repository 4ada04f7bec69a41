#pragma once
#include <cstddef>
#include <string_view>

// Whether the arrays and objects of a JSON text nest at most `maxDepth` deep, scanned before
// parsing: the parser keeps a value for every open bracket, so a text of brackets alone would
// take memory many times its size. Brackets inside strings do not count. Pure.
bool jsonDepthWithin(std::string_view text, std::size_t maxDepth);
