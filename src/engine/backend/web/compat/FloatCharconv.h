#pragma once

// Emscripten 3.1's C++ library has std::from_chars and std::to_chars for integers only; the
// browser build puts this before every source (-include) so that the property lists read and
// write real numbers as on the desktop: from_chars in the general format (no leading blanks or
// '+', "inf" and "nan" taken), to_chars as the shortest text that reads back to the same number.

#include <cerrno>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

inline from_chars_result from_chars(const char* first, const char* last, double& value) noexcept {
    const char* start = first;
    if (start != last && *start == '-') {
        ++start;
    }
    // strtod takes blanks, a '+' and hexadecimal; from_chars in the general format does not.
    if (start == last || *start == ' ' || *start == '\t' || *start == '\n' || *start == '+' ||
        *start == '\r' || *start == '\f' || *start == '\v' ||
        (last - start > 1 && start[0] == '0' && (start[1] == 'x' || start[1] == 'X'))) {
        return {first, errc::invalid_argument};
    }
    // strtod wants the text ended by a zero; a copy that cannot be made reads as no number
    // rather than ending the program from inside a noexcept function.
    std::string copy;
    try {
        copy.assign(first, last);
    } catch (...) {
        return {first, errc::not_enough_memory};
    }
    char* end = nullptr;
    errno = 0;
    const double parsed = std::strtod(copy.c_str(), &end);
    if (end == copy.c_str()) {
        return {first, errc::invalid_argument};
    }
    const char* stop = first + (end - copy.c_str());
    if (errno == ERANGE && std::isinf(parsed)) {
        return {stop, errc::result_out_of_range};
    }
    value = parsed;
    return {stop, errc{}};
}

inline to_chars_result to_chars(char* first, char* last, double value) noexcept {
    char buffer[40];
    int length = 0;
    if (std::isnan(value)) {
        length = std::snprintf(buffer, sizeof buffer, "%s", std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        length = std::snprintf(buffer, sizeof buffer, "%s", value < 0 ? "-inf" : "inf");
    } else {
        for (int digits = 1; digits <= 17; ++digits) {
            length = std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
            if (std::strtod(buffer, nullptr) == value) {
                break;
            }
        }
    }
    if (length <= 0 || length > last - first) {
        return {last, errc::value_too_large};
    }
    std::memcpy(first, buffer, static_cast<std::size_t>(length));
    return {first + length, errc{}};
}

} // namespace std
