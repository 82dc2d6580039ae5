/*
 * Tracks one finger in view pixels: its start, current and previous positions. Scene locations are
 * worked out on each call through the current Director, so they follow its conversion at that
 * moment; without a Director the view value comes back unchanged.
 */
#include "engine/touch/touch.h"

#include "engine/director/director.h"

namespace eng {

namespace {

Vec2 toScene(Vec2 view)
{
    Director* director = Director::get();
    return director ? director->convertToGL(view) : view;
}

}  // namespace

Touch::Touch(int id, Vec2 viewLocation)
    : m_id(id), m_viewLocation(viewLocation), m_startViewLocation(viewLocation)
{
}

Touch* Touch::create(int id, Vec2 viewLocation)
{
    auto* touch = new Touch(id, viewLocation);
    touch->autorelease();
    return touch;
}

Vec2 Touch::getLocation() const
{
    return toScene(m_viewLocation);
}

Vec2 Touch::getPreviousLocation() const
{
    return toScene(m_previousViewLocation);
}

Vec2 Touch::getStartLocation() const
{
    return toScene(m_startViewLocation);
}

void Touch::moveTo(Vec2 viewLocation)
{
    // The old position must be saved before the next line overwrites it.
    m_previousViewLocation = m_viewLocation;
    m_viewLocation = viewLocation;
}

}  // namespace eng
