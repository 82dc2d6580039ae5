/*
 * Checks a JSON value's kind and then its range in a wider type (double or long long) before
 * narrowing it to the caller's float or int, so the cast to int cannot overflow.
 */
#include "engine/formats/json_numbers.h"

#include <cmath>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace eng {

JsonNumberCheck readJsonNumber(const nlohmann::json& value, double min, double max, float& out)
{
    if (!value.is_number()) {
        return JsonNumberCheck::WrongType;
    }
    const double number = value.get<double>();
    // NaN fails neither comparison, so it needs the finite test.
    if (!std::isfinite(number) || number < min || number > max) {
        return JsonNumberCheck::OutOfRange;
    }
    out = static_cast<float>(number);
    return JsonNumberCheck::Ok;
}

JsonNumberCheck readJsonInteger(const nlohmann::json& value, int min, int max, int& out)
{
    // A float such as 5.0 is WrongType, even though its value is whole.
    if (!value.is_number_integer()) {
        return JsonNumberCheck::WrongType;
    }
    // Signed and unsigned JSON integers both fit in a long long after this check.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
        return JsonNumberCheck::OutOfRange;
    }
    const long long number = value.get<long long>();
    if (number < min || number > max) {
        return JsonNumberCheck::OutOfRange;
    }
    out = static_cast<int>(number);
    return JsonNumberCheck::Ok;
}

}  // namespace eng
