#pragma once

namespace eng {

class ProgressTimer;

}  // namespace eng
