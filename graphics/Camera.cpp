/*
 * Keeps the view's position and zoom and derives its matrices from them. Each change of position
 * or zoom rebuilds the view and projection, while a change of window size alters only the pixel
 * mapping. MoveTo records both ends of a glide, Advance carries it out a step at a time, and
 * ScreenToWorld runs the matrices backwards from pixel to world.
 */
#include "graphics/Camera.h"

// The aspect is fixed here for good: 1920 by 1080 with a zoom of 32 gives a visible height of 18.
Camera::Camera(int pixelWidth, int pixelHeight, float zoom)
    : m_pixelWidth(pixelWidth), m_pixelHeight(pixelHeight), m_pictureWidth(pixelWidth),
      m_pictureHeight(pixelHeight),
      m_aspect(static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight)), m_position(0, 0, 0),
      m_moveStart(0, 0, 0), m_moveTarget(0, 0, 0), m_zoom(zoom), m_zoomHeight(zoom / m_aspect)
{
    RebuildMatrices();
    RebuildPixelMatrix();
}

void Camera::Resize(int pixelWidth, int pixelHeight)
{
    RebuildMatrices();
    m_pixelWidth = pixelWidth;
    m_pixelHeight = pixelHeight;
    RebuildPixelMatrix();
}

void Camera::SetPosition(const Point3d& position)
{
    m_position = position;
    RebuildMatrices();
}

void Camera::SetZoom(float zoom)
{
    m_zoom = zoom;
    m_zoomHeight = zoom / m_aspect;
    RebuildMatrices();
}

void Camera::MoveTo(const Point3d& target, float duration, float targetZoom)
{
    m_moveStart = m_position;
    m_moveTarget = target;
    m_moveDuration = duration;
    m_elapsed = 0.0f;
    m_startZoom = m_zoom;
    m_targetZoom = targetZoom;
    if (duration <= 0.0f)
    {
        SetPosition(target);
        SetZoom(targetZoom);
    }
}

bool Camera::Advance(float dt)
{
    if (m_moveDuration <= 0.0f)
    {
        // A move of no time was made at once by MoveTo, and one never asked for has nothing to do.
        return true;
    }
    const float fraction = dt / m_moveDuration;
    // The step is a share of the whole move, not of what remains, which keeps the speed constant.
    // With a duration of 2 and a dt of 0.5, each call covers a quarter.
    const Vector3d step = (m_moveTarget - m_moveStart) * fraction;
    const float zoomStep = (m_targetZoom - m_startZoom) * fraction;
    m_elapsed += dt;
    if (m_moveDuration > m_elapsed)
    {
        SetPosition(m_position + step);
        SetZoom(m_zoom + zoomStep);
        return false;
    }
    // Setting the target outright removes rounding error and overshoot. The duration stays set, so
    // a later call puts the camera back on this target and returns true again.
    SetPosition(m_moveTarget);
    SetZoom(m_targetZoom);
    return true;
}

Vector2d Camera::ScreenToWorld(float x, float y) const
{
    const Tuple4 pixel(x, y, 0.0f, 1.0f);
    const Tuple4 clip = m_pixel * pixel;
    const Tuple4 camera = m_projection.Inverse() * clip;
    const Tuple4 world = m_cameraMatrix * camera;
    return Vector2d(world.x, world.y);
}

void Camera::RebuildMatrices()
{
    m_cameraMatrix = Matrix3d::FromColumns(Vector3d(1, 0), Vector3d(0, 1), m_position);
    m_view = m_cameraMatrix.Inverse();
    // Maps half the visible width to 1: with a zoom of 32, a point 16 units right of the camera
    // lands on the edge.
    m_projection = Matrix3d::Scale(2.0f / m_zoom, 2.0f / m_zoomHeight);
}

void Camera::RebuildPixelMatrix()
{
    // The picture's rectangle, not the whole window, spans the view.
    m_picture = Letterbox(m_pixelWidth, m_pixelHeight, m_pictureWidth, m_pictureHeight);
    const float width = static_cast<float>(m_picture.width);
    const float height = static_cast<float>(m_picture.height);
    // The translation applies first, moving the picture's centre to the origin, and the scale then
    // brings its edges to -1 and 1. The negative y scale turns downward pixels into upward world
    // units.
    m_pixel = Matrix3d::Scale(2.0f / width, -2.0f / height) *
              Matrix3d::Translation(Vector3d(-static_cast<float>(m_picture.x) - width / 2.0f,
                                             -static_cast<float>(m_picture.y) - height / 2.0f));
}
