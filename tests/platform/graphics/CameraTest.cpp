#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Screen.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The pose is set before the component is added, so the transform is already in place when the
// camera wakes. The euler angles are in degrees, with pitch in x and yaw in y.
Camera* MakeCamera(World& world, const char* name, const Vector3& position, const Vector3& euler) {
    GameObject* object = world.CreateGameObject(name);
    object->transform().SetPosition(position);
    object->transform().SetEulerAngles(euler);
    return object->AddComponent<Camera>();
}

}  // namespace

TEST(CameraTest, CentreRayFollowsTheCameraPose) {
    auto world = testing_support::MakeWorld();
    Screen::SetWindowSize(1280, 720);
    Camera* camera = MakeCamera(*world, "Cam", {1, 2, 3}, {0, 90, 0});
    Ray ray = camera->ScreenPointToRay(Vector2(640, 360));
    ExpectNear(ray.direction, {1, 0, 0});
    // Rays start on the near plane rather than at the camera, so the origin is offset by
    // nearClipPlane along the view direction, which is +X after the yaw.
    ExpectNear(ray.origin, Vector3(1, 2, 3) + Vector3(camera->nearClipPlane, 0, 0));
    ExpectNear(camera->ViewportPointToRay(Vector2(0.5f, 0.5f)).direction, ray.direction);
}

TEST(CameraTest, EdgeRaysSpanTheFieldOfView) {
    auto world = testing_support::MakeWorld();
    Screen::SetWindowSize(1600, 900);
    Camera* camera = MakeCamera(*world, "Cam", {0, 0, 0}, {0, 0, 0});
    camera->fieldOfView = 60;
    Vector3 top = camera->ViewportPointToRay(Vector2(0.5f, 1)).direction;
    Vector3 bottom = camera->ViewportPointToRay(Vector2(0.5f, 0)).direction;
    // fieldOfView is the full vertical angle, so the rays through the top and bottom edges lie 60
    // degrees apart.
    EXPECT_NEAR(math::Angle(top, bottom), 60, 1e-2f);
    EXPECT_GT(top.y, 0) << "viewport y grows upwards";
    EXPECT_GT(camera->ScreenPointToRay(Vector2(800, 0)).direction.y, 0) << "screen y grows downwards";
    EXPECT_GT(camera->WorldToScreenPoint(Vector3(0, -1, 5)).y, 450) << "a point below the centre is lower on screen";
    Vector3 right = camera->ViewportPointToRay(Vector2(1, 0.5f)).direction;
    EXPECT_GT(right.x, 0);
    // The aspect ratio scales the tangent of the half angle, not the angle itself: tan(30°) * 16/9
    // is about 1.026, which gives a horizontal half angle of roughly 45.7 degrees.
    float expectedHalfWidth = std::atan(std::tan(30 * math::Deg2Rad) * 1600.0f / 900.0f) * math::Rad2Deg;
    EXPECT_NEAR(math::Angle(right, math::Forward), expectedHalfWidth, 1e-2f);
}

TEST(CameraTest, WorldAndScreenPointsRoundTrip) {
    auto world = testing_support::MakeWorld();
    Screen::SetWindowSize(1280, 720);
    Camera* camera = MakeCamera(*world, "Cam", {5, 1, -2}, {20, -35, 0});
    const Vector3 points[] = {{5, 1, 10}, {-3, 0, 4}, {8, 6, 30}};
    for (const Vector3& point : points) {
        // The z of a screen point carries its depth, and ScreenToWorldPoint needs it to find the
        // way back to a single point.
        Vector3 screen = camera->WorldToScreenPoint(point);
        ExpectNear(camera->ScreenToWorldPoint(screen), point);
        // The ray through that pixel passes through the point.
        Ray ray = camera->ScreenPointToRay(Vector2(screen));
        // The dot product is the distance along the ray only because the direction has unit
        // length.
        float along = math::Dot(point - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), point);
    }
    Vector3 ahead = camera->WorldToScreenPoint(camera->transform().position() + camera->transform().forward() * 7.0f);
    // Depth is measured from the camera position, not from the near plane: 7 units ahead gives
    // exactly 7 at the window centre.
    ExpectNear(ahead, {640, 360, 7});
    EXPECT_LT(camera->WorldToScreenPoint(camera->transform().position() - camera->transform().forward()).z, 0)
        << "points behind the camera have a negative depth";
}

TEST(CameraTest, ProjectionMatchesWorldToViewport) {
    auto world = testing_support::MakeWorld();
    Screen::SetWindowSize(1280, 720);
    Camera* camera = MakeCamera(*world, "Cam", {0, 3, 0}, {10, 45, 0});
    Vector3 point(4, 1, 9);
    Vector4 clip = camera->ProjectionMatrix() * camera->ViewMatrix() * Vector4(point, 1);
    Vector3 viewport = camera->WorldToViewportPoint(point);
    // Dividing by w gives coordinates from -1 to 1, and (v + 1) * 0.5 maps them to the viewport's
    // 0 to 1, so a clip x of 0 lands at 0.5.
    EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f, viewport.x, 1e-4f);
    EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f, viewport.y, 1e-4f);
}

TEST(CameraTest, MainIsTheDeepestEnabledTaggedCamera) {
    auto world = testing_support::MakeWorld();
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* untagged = MakeCamera(*world, "Minimap", {}, {});
    EXPECT_EQ(Camera::Main(), nullptr) << "an untagged camera is not the main one";
    Camera* tagged = MakeCamera(*world, "Player Cam", {}, {});
    tagged->gameObject().tag = "MainCamera";
    EXPECT_EQ(Camera::Main(), tagged);
    Camera* cutscene = MakeCamera(*world, "Cutscene Cam", {}, {});
    // isMain qualifies a camera without the tag, and the greater depth then puts it ahead of the
    // tagged one.
    cutscene->isMain = true;
    cutscene->depth = 1;
    EXPECT_EQ(Camera::Main(), cutscene);
    cutscene->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    world->Destroy(&untagged->gameObject());
    world->Step();
    // The other two cameras still exist, but one has an inactive object and the other is disabled,
    // so neither is listed.
    EXPECT_EQ(Camera::AllCameras().size(), 0u);
}

TEST(CameraTest, BadClipPlanesAreReportedAndMadeSafe) {
    auto world = testing_support::MakeWorld();
    LogCapture log;
    GameObject* object = world->CreateGameObject("Cam");
    auto* camera = object->AddComponent<Camera>();
    camera->nearClipPlane = 0;
    camera->farClipPlane = -5;
    camera->fieldOfView = 0;
    // Awake already ran when the component was added; a scene file sets the
    // fields first, which a fresh object built inactive reproduces.
    GameObject* loaded = world->CreateGameObject("Loaded");
    loaded->SetActive(false);
    auto* bad = loaded->AddComponent<Camera>();
    bad->nearClipPlane = 0;
    bad->fieldOfView = 500;
    loaded->SetActive(true);
    // The counts are read before the first camera is used, so the single report of each kind
    // belongs to the activation of "Loaded".
    EXPECT_EQ(log.Count("clip planes"), 1);
    EXPECT_EQ(log.Count("fieldOfView"), 1);
    // This camera received its bad values after Awake, so the conversions themselves have to cope.
    // A zero field of view would otherwise put a division by tan(0) into the projection.
    Ray ray = camera->ViewportPointToRay(Vector2(0.5f, 0.5f));
    EXPECT_TRUE(std::isfinite(ray.origin.z));
    ExpectNear(ray.direction, math::Forward);
    Matrix4 projection = camera->ProjectionMatrix();
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(projection[c][r]));
}

TEST(CameraTest, AnOrthographicTextureCameraMapsByItsOwnSizeAndIsNeverMain) {
    auto world = testing_support::MakeWorld();
    Screen::SetWindowSize(1280, 720);
    Camera* map = MakeCamera(*world, "Map Cam", {10, 100, -20}, {90, 0, 0});
    map->isMain = true;
    map->orthographic = true;
    map->orthographicSize = 50;
    map->targetTexture = "minimap";
    map->targetWidth = 512;
    map->targetHeight = 256;
    EXPECT_EQ(Camera::Main(), nullptr) << "it draws into its texture, not onto the screen";
    EXPECT_FLOAT_EQ(map->aspect(), 2.0f) << "the texture's shape, not the screen's";
    struct Case {
        Vector3 world;
        Vector2 viewport;
    } cases[] = {
        {{10, 0, -20}, {0.5f, 0.5f}},
        {{10, 37, -20}, {0.5f, 0.5f}},   // height does not matter looking straight down
        {{10, 0, 30}, {0.5f, 1}},        // north is up
        {{110, 0, -20}, {1, 0.5f}},      // 50 m up and down, 100 m either side at aspect 2
        {{-40, 0, -45}, {0.25f, 0.25f}},
    };
    for (const Case& c : cases) {
        Vector3 vp = map->WorldToViewportPoint(c.world);
        EXPECT_NEAR(vp.x, c.viewport.x, 1e-4f) << c.world.x << ", " << c.world.z;
        EXPECT_NEAR(vp.y, c.viewport.y, 1e-4f) << c.world.x << ", " << c.world.z;
        Vector4 clip = map->ProjectionMatrix() * map->ViewMatrix() * Vector4(c.world, 1);
        EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f, vp.x, 1e-4f) << "the drawn map agrees";
        EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f, vp.y, 1e-4f);
        Vector3 back = map->ViewportToWorldPoint(Vector3(vp.x, vp.y, 100));
        ExpectNear(back, Vector3(c.world.x, 0, c.world.z));
    }
    Ray ray = map->ViewportPointToRay(Vector2(0.25f, 0.25f));
    ExpectNear(ray.direction, Vector3(0, -1, 0));
    EXPECT_NEAR(ray.origin.x, -40, 1e-3f) << "parallel rays, each from its own point";
}
