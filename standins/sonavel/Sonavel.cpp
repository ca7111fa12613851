/*
 * Keeps the sound handles and the loop state of the channels. Initialize numbers the loader's
 * sounds in the order it meets them and hangs a holder on each entry; the other calls turn a
 * handle back into an element of sounds_. A channel must be created before PlayLooped can use it,
 * and its loop is 0 while it is idle. Shutdown detaches the holders from the loader before it
 * deletes them.
 */
#include "Sonavel.h"
#include "quellax/core/AssetLoader.h"
#include "quellax/core/Log.h"
#include "quellax/graphics/AssetHolder.h"

CSonavel::~CSonavel() {
    // The program shuts the plug-in down before it unloads it; what is left belongs to
    // entries that are gone by now.
    for (Sound& sound : sounds_) delete sound.holder;
}

bool CSonavel::Initialize(IEnvironment* environment, HWND window, int voices) {
    // Without this, a second Initialize would meet its own holders in the entries and skip them as
    // already loaded.
    if (!sounds_.empty()) Shutdown();
    environment_ = environment;
    IService* service = environment ? environment->GetService("AssetLoader") : nullptr;
    if (!service) {
        LogWarning("Sonavel::Initialize No AssetLoader, no sounds");
        return true;
    }
    CAssetLoader* loader = static_cast<CAssetLoader*>(service);
    auto sounds = loader->entries.find(kAssetSound);
    if (sounds == loader->entries.end()) return true;
    for (auto& named : sounds->second) {
        AssetEntry& entry = named.second;
        if (entry.object) {
            LogWarning("Sonavel::Initialize Sound %s is already loaded", named.first.c_str());
            continue;
        }
        Sound sound;
        sound.name = named.first;
        sound.frequency = 0;
        sound.holder = new CAssetHolder;
        sound.holder->name = named.first;
        sounds_.push_back(sound);
        // Taken after the push_back, so handles start at 1: the first sound is at index 0 and gets
        // 1, which Find turns back into index 0.
        sound.holder->sound = static_cast<u32>(sounds_.size());
        entry.object = sound.holder;
    }
    return true;
}

bool CSonavel::Shutdown() {
    StopAll();
    channels_.clear();
    // The entries may be gone already when the loader went first.
    CAssetLoader::NameMap* entries = nullptr;
    if (IService* service = environment_ ? environment_->GetService("AssetLoader") : nullptr) {
        CAssetLoader* loader = static_cast<CAssetLoader*>(service);
        auto sounds = loader->entries.find(kAssetSound);
        if (sounds != loader->entries.end()) entries = &sounds->second;
    }
    for (Sound& sound : sounds_) {
        if (entries) {
            auto entry = entries->find(sound.name);
            // Only an entry that still points at this holder is emptied; an object someone else
            // put there stays. This comes before the delete, so that no entry is left with a
            // dangling pointer.
            if (entry != entries->end() && entry->second.object == sound.holder) entry->second.object = nullptr;
        }
        delete sound.holder;
    }
    sounds_.clear();
    // Cleared last, since the lookup of the loader above needs it.
    environment_ = nullptr;
    return true;
}

bool CSonavel::SetVolume(int volume, int group) {
    volume_ = volume < 0 ? 0 : volume > 100 ? 100 : volume;
    return true;
}

bool CSonavel::Play(u32 sound, int flags) { return Find(sound) != nullptr; }

bool CSonavel::PlayLooped(u32 sound, int channel, int pan, int volume, int start, int flags, int loop) {
    Channel* found = FindChannel(channel);
    // Both are checked before anything changes, so a refused call leaves the channel's current
    // loop running.
    if (!found || !Find(sound)) return false;
    found->loop = sound;
    found->volume = volume;
    return true;
}

bool CSonavel::PlayAtVolume(u32 sound, int volume, int pan, int channel, int flags) { return Find(sound) != nullptr; }

bool CSonavel::Stop(u32 sound) {
    bool stopped = false;
    // Idle channels hold 0, so without the test of sound a Stop(0) would match them and answer
    // true.
    for (Channel& channel : channels_)
        if (sound && channel.loop == sound) {
            channel.loop = 0;
            stopped = true;
        }
    return stopped;
}

bool CSonavel::StopChannel(int channel) {
    Channel* found = FindChannel(channel);
    if (!found) return false;
    found->loop = 0;
    return true;
}

bool CSonavel::StopAll() {
    for (Channel& channel : channels_) channel.loop = 0;
    return true;
}

bool CSonavel::CreateChannel(int channel) {
    // A channel that exists keeps its loop and volume. Adding one may move the others in memory,
    // so a pointer from FindChannel must not be kept across this call.
    if (!FindChannel(channel)) channels_.push_back(Channel{channel, 0, 100});
    return true;
}

bool CSonavel::SetFrequency(u32 sound, int frequency) {
    Sound* found = Find(sound);
    // 0 is accepted and puts the sound back to its own rate.
    if (!found || frequency < 0) return false;
    found->frequency = frequency;
    return true;
}

u32 CSonavel::GetLoop(int channel) const {
    for (const Channel& found : channels_)
        if (found.number == channel) return found.loop;
    return 0;
}

int CSonavel::GetFrequency(u32 sound) const {
    const Sound* found = Find(sound);
    return found ? found->frequency : 0;
}

u32 CSonavel::FindSound(const std::string& name) const {
    for (std::size_t index = 0; index < sounds_.size(); ++index)
        if (sounds_[index].name == name) return static_cast<u32>(index + 1);
    return 0;
}

// Handle 0 is refused first, because subtracting 1 from it would wrap around. With three sounds, 3
// gives index 2 and 4 gives null.
CSonavel::Sound* CSonavel::Find(u32 sound) { return sound && sound <= sounds_.size() ? &sounds_[sound - 1] : nullptr; }

const CSonavel::Sound* CSonavel::Find(u32 sound) const {
    return sound && sound <= sounds_.size() ? &sounds_[sound - 1] : nullptr;
}

CSonavel::Channel* CSonavel::FindChannel(int channel) {
    for (Channel& found : channels_)
        if (found.number == channel) return &found;
    return nullptr;
}
