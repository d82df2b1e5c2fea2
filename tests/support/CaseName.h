#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace testing_support {

// A phrase as a gtest case name: "no width keeps one line" -> "NoWidthKeepsOneLine". Anything
// but ASCII letters and digits separates words; a phrase with none of them gives "".
inline std::string caseIdentifier(std::string_view phrase) {
    std::string name;
    bool wordStart = true;
    for (char c : phrase) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) == 0 || u >= 0x80) {
            wordStart = true;
            continue;
        }
        name += wordStart ? static_cast<char>(std::toupper(u)) : c;
        wordStart = false;
    }
    return name;
}

// A number inside a case name: -30 -> "Minus30".
inline std::string caseNumber(long long n) {
    return n < 0 ? "Minus" + std::to_string(-n) : std::to_string(n);
}

// Names each case of a parameterised suite after its `name` field, so ctest and the test
// output list "Suite.Test/TheCaseName" instead of an index or a dump of the parameter's bytes.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& testCase) const {
        return caseIdentifier(testCase.param.name);
    }
};

} // namespace testing_support
