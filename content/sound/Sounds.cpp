// Writes every sound effect the game plays, one WAV file and one Sound asset each.
#include "content/Generators.h"
#include "content/sound/Effects.h"
#include "content/sound/Level.h"
#include "content/sound/WaveFile.h"

namespace {

struct EffectFile {
    const char* name; // the Sound asset the game asks for
    const char* file;
    synth::Mono (*make)();
};

const EffectFile kEffects[] = {
    {"Button", "sounds\\button.wav", effects::Button},
    {"GUI.Select", "sounds\\gui_select.wav", effects::Select},
    {"Alarm", "sounds\\alarm.wav", effects::Alarm},
    {"Shutter.Close", "sounds\\shutter_close.wav", effects::ShutterClose},
    {"LiftOff", "sounds\\liftoff.wav", effects::LiftOff},
    {"Motor", "sounds\\motor.wav", effects::Motor},
    {"Turn", "sounds\\turn.wav", effects::Turn},
    {"Laser", "sounds\\laser.wav", effects::Laser},
    {"Explosion.Ufo", "sounds\\explosion_ufo.wav", effects::ExplosionUfo},
    {"Explosion.Ground", "sounds\\explosion_ground.wav", effects::ExplosionGround},
    {"PlayerHit", "sounds\\player_hit.wav", effects::PlayerHit},
    {"Teleport", "sounds\\teleport.wav", effects::Teleport},
    {"Dissolve", "sounds\\dissolve.wav", effects::Dissolve},
};

// One loudness for all (-16 dBFS over the loudest 50 ms), peaks kept 1 dB under full scale.
const double kLoudness = 0.158;
const double kCeiling = 0.891;

} // namespace

bool GenerateSounds(ContentSet& set) {
    bool ok = true;
    for (const EffectFile& effect : kEffects) {
        synth::Mono sound = effect.make();
        synth::MatchLevel(sound, kLoudness, kCeiling);
        ok = set.WriteFile(effect.file, EncodeWave(sound)) && ok;
        set.AddAsset({"Sounds", "Sound", effect.name, {{"File", effect.file}}});
    }
    return ok;
}
