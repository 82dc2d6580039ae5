#pragma once

#include "engine/core/ref.h"
#include "engine/math/vec2.h"

namespace eng {

/// One finger from down to up. The same object is handed to every call-back
/// of the gesture. Scene locations have a bottom-left origin; view locations
/// are window pixels with a top-left origin.
class Touch : public Ref {
public:
    /// Autoreleased.
    [[nodiscard]] static Touch* create(int id, Vec2 viewLocation);

    int getId() const { return m_id; }
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    Vec2 getLocationInView() const { return m_viewLocation; }
    /// (0, 0) until the finger has moved once.
    Vec2 getPreviousLocationInView() const { return m_previousViewLocation; }
    Vec2 getStartLocationInView() const { return m_startViewLocation; }
    Vec2 getDelta() const { return getLocation() - getPreviousLocation(); }

    /// Records a move: the current view location becomes the previous one.
    void moveTo(Vec2 viewLocation);

private:
    Touch(int id, Vec2 viewLocation);

    int m_id;
    Vec2 m_viewLocation;
    Vec2 m_previousViewLocation;
    Vec2 m_startViewLocation;
};

}  // namespace eng
