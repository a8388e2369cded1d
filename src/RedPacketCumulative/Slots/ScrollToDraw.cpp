/*
 * Each image has a fractional progress value, which MovePosition turns into a point between two
 * neighbouring entries of positions. Initialize fills both arrays and must come before a spin,
 * since Step does nothing while progress is empty. DrawFun clears the stop flags and starts Spin,
 * which drives moveSpeed and later raises isAutoStop, while FixedUpdate moves the images through
 * Step. The stop itself is decided inside MovePosition, when an image wraps.
 */
#include "RedPacketCumulative/Slots/ScrollToDraw.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Random.h"
#include "Engine/Core/RectTransform.h"
#include "Engine/Core/Time.h"
#include "Engine/Tween/DOTween.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Image.h"

namespace RedPacketCumulative {

std::vector<int> ScrollToDraw::GetDisorderArray(std::vector<int> list) {
    const int n = static_cast<int>(list.size());
    for (int i = 0; i < n; ++i)
        std::swap(list[static_cast<size_t>(i)],
                  list[static_cast<size_t>(engine::Random::Range(0, n))]);
    return list;
}

std::vector<int> ScrollToDraw::GetDisorderIndex(int count, int end) {
    std::vector<int> list;
    for (int i = 0; i < count; ++i)
        list.push_back(end > 0 ? i % end : i);
    return GetDisorderArray(std::move(list));
}

std::vector<int> ScrollToDraw::GetDisorderIndex(int count) {
    std::vector<int> list;
    for (int i = 0; i < count; ++i)
        list.push_back(i);
    return GetDisorderArray(std::move(list));
}

void ScrollToDraw::Initialize(int id) {
    if (pointCount <= 0)
        pointCount = 5;
    centerIndex = 2;
    progress.assign(static_cast<size_t>(pointCount), 0);
    positions.assign(static_cast<size_t>(pointCount), {});
    for (int i = 0; i < pointCount; ++i) {
        progress[static_cast<size_t>(i)] = static_cast<float>(i);
        // With height 244 the y values are 488, 244, 0, -244 and -488.
        positions[static_cast<size_t>(i)] = {0, height * static_cast<float>(centerIndex - i), 0};
    }
    RandomSprite(id);
    for (size_t i = 0; i < imgArr.size(); ++i)
        imgArr[i]->rectTransform()->set_localPosition(MovePosition(static_cast<int>(i)));
    isAutoStop = false;
    isStopUpdatePos = false;
}

void ScrollToDraw::RandomSprite(int id) {
    const std::vector<int> k =
        GetDisorderIndex(static_cast<int>(imgArr.size()), static_cast<int>(sprites.size()));
    shown_ = k;
    for (size_t i = 0; i < imgArr.size(); ++i) {
        const int picture = k[i];
        if (picture >= 0 && static_cast<size_t>(picture) < sprites.size()) {
            imgArr[i]->set_sprite(sprites[static_cast<size_t>(picture)]);
            imgArr[i]->SetNativeSize();
        }
        // If several images carry id, the last becomes the target; if none does, targetIndex keeps
        // its earlier value.
        if (picture == id)
            targetIndex = static_cast<int>(i);
    }
}

engine::Vector3 ScrollToDraw::MovePosition(int i) {
    float& p = progress[static_cast<size_t>(i)];
    const int b = static_cast<int>(std::floor(p));
    // With five points, progress 4.3 gives b = 4, above 5 - 2 = 3, and wraps to 0.3; keeping the
    // fraction preserves the spacing.
    if (b > pointCount - centerIndex) {
        p -= static_cast<float>(b);
        const int images = static_cast<int>(imgArr.size());
        // With four images, when image 3 wraps, image (3 + 2) % 4 = 1 is the one near the middle.
        if (isAutoStop && images > 0 && targetIndex == (i + 2) % images) {
            isStopUpdatePos = true;
            // The target stands within one step of the middle: set it there exactly,
            // moving every image by the same amount.
            const float offset = progress[static_cast<size_t>(targetIndex)] - centerIndex;
            for (int j = 0; j < images; ++j) {
                if (j != i)
                    progress[static_cast<size_t>(j)] -= offset;
            }
            p = std::max(0.0f, p - offset);
            // The other images are placed before action runs, so a callback that reads
            // MiddleSymbol sees them settled.
            for (int j = 0; j < images; ++j) {
                if (j != i)
                    imgArr[static_cast<size_t>(j)]->rectTransform()->set_localPosition(
                        MovePosition(j));
            }
            if (action)
                action();
        }
        return positions[0];
    }
    const int b1 = std::min(b + 1, pointCount - 1);
    // Progress 1.25 lies a quarter of the way from y 244 to y 0, giving 183.
    const float t = std::clamp(p - static_cast<float>(b), 0.0f, 1.0f);
    const engine::Vector3 a = positions[static_cast<size_t>(std::max(0, b))];
    const engine::Vector3 c = positions[static_cast<size_t>(b1)];
    return {a.x + (c.x - a.x) * t, a.y + (c.y - a.y) * t, 0};
}

void ScrollToDraw::Step(float seconds) {
    if (isStopUpdatePos || progress.empty())
        return;
    // Once MovePosition stops the reel, advancing the remaining images would push them off the
    // places it just set.
    for (size_t i = 0; i < imgArr.size() && !isStopUpdatePos; ++i) {
        progress[i] += seconds * moveSpeed;
        imgArr[i]->rectTransform()->set_localPosition(MovePosition(static_cast<int>(i)));
    }
}

void ScrollToDraw::FixedUpdate() {
    Step(engine::Time::fixedDeltaTime());
}

void ScrollToDraw::DrawFun(std::function<void()> callback) {
    action = std::move(callback);
    isAutoStop = false;
    isStopUpdatePos = false;
    StartCoroutine(Spin());
}

engine::Routine ScrollToDraw::Spin() {
    moveSpeed = engine::Random::Range(10.0f, 12.0f);
    slowDownSeconds = engine::Random::Range(1.5f, 3.0f);
    engine::DOTween::To([this] { return moveSpeed; }, [this](float v) { moveSpeed = v; }, 2.0f,
                        slowDownSeconds)
        ->SetTarget(gameObject());
    co_await engine::WaitForSeconds(slowDownSeconds);
    // Until now the target wraps past freely; at speed 2 a round of four positions takes 2
    // seconds, so the stop can come about that much later.
    isAutoStop = true;
}

int ScrollToDraw::MiddleSymbol() const {
    for (size_t i = 0; i < imgArr.size() && i < shown_.size(); ++i) {
        const engine::Vector3 p = imgArr[i]->rectTransform()->localPosition();
        // The bound is strict: with height 244, images at 122 and -122 both fail and the result is
        // -1.
        if (std::fabs(p.y - positions[static_cast<size_t>(centerIndex)].y) < height / 2)
            return shown_[i];
    }
    return -1;
}

}  // namespace RedPacketCumulative
