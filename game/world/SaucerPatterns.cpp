// The flight patterns of CSaucer2 and CSaucer3.
#include "Dranth.h"
#include "GameData.h"
#include "GameRand.h"
#include "Rover.h"
#include "Saucer.h"
#include "WorldHost.h"
#include "quellax/core/Registry.h"
#include <cmath>

namespace {
// Height above the ground at which the patterns swing and hover.
const f32 kLowHeight = 30.0f;
// The lowest a swinging saucer comes over rising ground.
const f32 kLeastHeight = 20.0f;
// Climbing and descending speed, units per second.
const f32 kClimbRate = 30.0f;

CVector3 RoverPosition(CDranth* dranth) {
    CRover* rover = dranth->rover ? dranth->rover : GameData().rover;
    CVector3 position;
    if (rover) rover->GetPosition(position);
    return position;
}

f32 HorizontalLength(const CVector3& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// The point at azimuth degrees seen from the rover, as far from it as the saucer is,
// 30 units above the ground there.
CVector3 SwingPoint(CDranth* dranth, const CVector3& saucer, f64 degrees) {
    const CVector3 rover = RoverPosition(dranth);
    const f32 distance = HorizontalLength(saucer - rover);
    const f64 radians = degrees * kDegreesToRadiansExact;
    CVector3 point(rover.x + distance * static_cast<f32>(std::cos(radians)),
                   rover.y + distance * static_cast<f32>(std::sin(radians)), 0);
    point.z = dranth->GetHeightAt(point) + kLowHeight;
    return point;
}

// A random point 60 to 159 units from the rover, hoverHeight above the ground there.
CVector3 DivePoint(CDranth* dranth, f32 hoverHeight) {
    const s32 r = GameRand() % 100 + 60;
    const s32 w = GameRand() % 360;
    CVector3 offset;
    CVector3(static_cast<f32>(r), 0, 0).RotatedZ(offset, static_cast<f64>(w));
    CVector3 point = RoverPosition(dranth) + offset;
    point.z = dranth->GetHeightAt(point) + hoverHeight;
    return point;
}
} // namespace

// Shared steps of both patterns, on the saucer's own fields.
struct SaucerFlight {
    CSaucer& saucer;
    CDranth* dranth;
    f32 seconds;

    CVector3 Position() const {
        CVector3 position;
        saucer.GetPosition(position);
        return position;
    }
    f32 Ground() const { return dranth->GetHeightAt(Position()); }
    void SetHeight(f32 h) { saucer.SetPositionZ(Ground() + h); }

    // Sinks towards 30 units above the ground; true on reaching it.
    bool Descend() {
        f32 h = Position().z - Ground() - kClimbRate * seconds;
        const bool reached = h <= kLowHeight;
        if (reached) h = kLowHeight;
        SetHeight(h);
        return reached;
    }
    // Rises towards hoverHeight; on reaching it picks the dive point and answers true.
    bool Climb(f32 hoverHeight, CVector3& wayPoint) {
        f32 h = Position().z - Ground() + kClimbRate * seconds;
        const bool reached = h >= hoverHeight;
        if (reached) {
            h = hoverHeight;
            wayPoint = DivePoint(dranth, hoverHeight);
        }
        SetHeight(h);
        return reached;
    }
    // Straight at the way point, height included; true on arrival (it then stays).
    bool Dive(const CVector3& wayPoint) {
        const CVector3 v = wayPoint - Position();
        if (v.Length() <= saucer.speed * seconds) return true;
        saucer.Move(Normalized(v) * (saucer.speed * seconds));
        return false;
    }
};

void CSaucer2::Update(CDranth* dranth, f32 seconds) {
    if (!frozen) {
        SaucerFlight flight{*this, dranth, seconds};
        // +30 and -60 degrees seen from the rover, or the mirror image.
        const f64 nearSide = turnSense ? -30.0 : 30.0, farSide = turnSense ? 60.0 : -60.0;
        switch (patternState) {
        case kDescend:
            if (flight.Descend()) {
                patternState = kFirstSwing;
                patternTimer = 0;
                wayPoint = SwingPoint(dranth, flight.Position(), nearSide);
            }
            break;
        case kFirstSwing:
        case kSecondSwing:
        case kThirdSwing: {
            const f32 h = position_.z - flight.Ground();
            const CVector3 v = wayPoint - position_;
            if (HorizontalLength(v) <= speed * seconds) {
                if (patternState == kFirstSwing) {
                    wayPoint = SwingPoint(dranth, position_, farSide);
                    patternState = kSecondSwing;
                } else if (patternState == kSecondSwing) {
                    wayPoint = SwingPoint(dranth, position_, nearSide);
                    patternState = kThirdSwing;
                } else {
                    hoverHeight = static_cast<f32>(GameRand() % 130 + 30);
                    patternState = kClimb;
                }
                patternTimer = 0;
            } else {
                Move(Normalized(v) * (speed * seconds));
            }
            const f32 ground = flight.Ground();
            SetPositionZ(ground + (h > kLeastHeight ? h : kLeastHeight));
            break;
        }
        case kClimb:
            if (flight.Climb(hoverHeight, wayPoint)) {
                patternState = kDive;
                patternTimer = 0;
            }
            break;
        case kDive:
            if (flight.Dive(wayPoint)) {
                patternState = kDescend;
                patternTimer = 0;
            }
            break;
        default: patternState = kDescend; break;
        }
    }
    CSaucer::Update(dranth, seconds);
}

// Hover time and bob amplitude by the setting "Difficulty".
static void HoverByDifficulty(s32 difficulty, f32& hoverTime, f32& amplitude) {
    static const f32 kTimes[] = {5, 10, 20, 25}, kAmplitudes[] = {15, 10, 5, 1};
    if (difficulty >= 0 && difficulty < 4) {
        hoverTime = kTimes[difficulty];
        amplitude = kAmplitudes[difficulty];
    } else {
        hoverTime = 35;
        amplitude = 0;
    }
}

void CSaucer3::Update(CDranth* dranth, f32 seconds) {
    if (!frozen) {
        SaucerFlight flight{*this, dranth, seconds};
        switch (patternState) {
        case kDescend:
            if (flight.Descend()) {
                patternState = kHover;
                patternTimer = 0;
            }
            break;
        case kHover: {
            patternTimer += seconds;
            // High over the ground it hurries to come down.
            if (position_.z >= 45.0f) patternTimer += 4.0f * seconds;
            f32 hoverTime, amplitude;
            HoverByDifficulty(WorldHost().Settings().GetInt("Difficulty"), hoverTime, amplitude);
            flight.SetHeight(std::sin(patternTimer) * amplitude + kLowHeight);
            if (patternTimer >= hoverTime) {
                patternTimer = 0;
                patternState = kClimb;
                hoverHeight = static_cast<f32>(GameRand() % 130 + 30);
            }
            break;
        }
        case kClimb:
            if (flight.Climb(hoverHeight, wayPoint)) {
                patternState = kDive;
                patternTimer = 0;
            }
            break;
        case kDive:
            if (flight.Dive(wayPoint)) {
                patternState = kDescend;
                patternTimer = 0;
            }
            break;
        default: patternState = kDescend; break;
        }
    }
    CSaucer::Update(dranth, seconds);
}
