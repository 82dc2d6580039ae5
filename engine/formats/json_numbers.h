#pragma once

#include <nlohmann/json_fwd.hpp>

namespace eng {

/// What a JSON reader found where it wanted a number in a range. Readers turn
/// it into their own way of failing (a message, a flag); the checks are one.
enum class JsonNumberCheck { Ok, WrongType, OutOfRange };

/// `value` as a finite number within [min, max]; `out` is written only on Ok.
JsonNumberCheck readJsonNumber(const nlohmann::json& value, double min, double max, float& out);
/// `value` as a whole number within [min, max], whether the JSON holds it
/// signed or unsigned (a huge unsigned one never wraps into range); `out` is
/// written only on Ok.
JsonNumberCheck readJsonInteger(const nlohmann::json& value, int min, int max, int& out);

}  // namespace eng
