// Game objects: the one orthographic 2D view of the world. Its zoom is the visible width in world
// units; the visible height follows from the aspect of the window size it was created with (the
// picture's). The camera can glide linearly to a target position and zoom (level transitions, the pause
// level's restore). The graphics module creates and owns it.
//
// The mouse is read in window pixels. A window of another shape than the picture shows the picture
// letterboxed (platform/Letterbox), so window pixels map to the world through that rectangle: the
// picture's edges are the view's edges, and a pixel in a bar lies beyond them (OnPicture is false).
#pragma once

#include "math/Matrix3d.h"
#include "math/Point3d.h"
#include "math/Vector2d.h"
#include "platform/Letterbox.h"

class Camera
{
public:
    Camera(int pixelWidth, int pixelHeight, float zoom);

    // Changes only the window size used to map window positions (the picture is letterboxed in it); the
    // visible area keeps its size and shape.
    void Resize(int pixelWidth, int pixelHeight);

    const Point3d& GetPosition() const { return m_position; }
    const Point3d& GetMoveTarget() const { return m_moveTarget; }
    float GetZoom() const { return m_zoom; }
    float GetZoomHeight() const { return m_zoomHeight; }
    int GetPixelWidth() const { return m_pixelWidth; }
    int GetPixelHeight() const { return m_pixelHeight; }
    // Where the picture lies in the window, in window pixels.
    const PictureRect& GetPicture() const { return m_picture; }
    // True when window pixel (x, y) shows the picture, false in a letterbox bar.
    bool OnPicture(float x, float y) const { return ::OnPicture(m_picture, x, y); }

    void SetPosition(const Point3d& position);
    void SetZoom(float zoom);

    // Starts a move to `target` and `targetZoom` over `duration` seconds; a duration of 0 or less places
    // the camera at once.
    void MoveTo(const Point3d& target, float duration, float targetZoom);
    // Advances the running move by `dt` seconds; true on the call that ends it (exactly on target).
    bool Advance(float dt);

    Matrix3d GetViewMatrix() const { return m_view; }
    Matrix3d GetProjectionMatrix() const { return m_projection; }
    // The world point under window pixel (x, y); y grows downwards in pixels and upwards in the world.
    Vector2d ScreenToWorld(float x, float y) const;

private:
    void RebuildMatrices();
    void RebuildPixelMatrix();

    int m_pixelWidth;
    int m_pixelHeight;
    // The size the camera was made for: the picture, whose shape the letterbox keeps.
    int m_pictureWidth;
    int m_pictureHeight;
    PictureRect m_picture;
    float m_aspect;
    Point3d m_position;
    Point3d m_moveStart;
    Point3d m_moveTarget;
    float m_moveDuration = 0.0f;
    float m_startZoom = 0.0f;
    float m_targetZoom = 0.0f;
    float m_elapsed = 0.0f;
    float m_zoom;
    float m_zoomHeight;
    Matrix3d m_cameraMatrix;
    Matrix3d m_view;
    Matrix3d m_projection;
    Matrix3d m_pixel;
};
