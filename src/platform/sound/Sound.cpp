/*
 * Holds a decoded PCM wave under a name and plays it through an audio output that the shared
 * SoundOutputs keep per sound, telling the onlooker the name at each play.
 */
#include <fw/Sound.h>

#include "core/Onlooker.h"
#include "sound/PcmWave.h"
#include "sound/SoundOutput.h"
#include "sound/SoundOutputs.h"

namespace fw {

const ClassInfo& Sound::StaticClass()
{
    static const ClassInfo info("Sound", &Object::StaticClass(), nullptr);
    return info;
}

Sound::Sound(std::string name, PcmWave wave)
    : m_name(std::move(name))
    , m_wave(std::make_unique<const PcmWave>(std::move(wave)))
{
}

// Looks the outputs up with find rather than instance, so destroying a sound without a runtime
// does not abort.
Sound::~Sound()
{
    // After RuntimeExit the outputs are gone already; at exit() they stay with the abandoned runtime.
    if (SoundOutputs* outputs = SoundOutputs::find())
        outputs->release(*this);
}

Ref<Sound> Sound::decode(const std::string& name, const std::string& bytes)
{
    // Bytes that do not decode give a null Ref rather than an exception.
    std::optional<PcmWave> wave = PcmWave::decode(bytes);
    if (!wave)
        return nullptr;
    return Ref<Sound>(new Sound(name, std::move(*wave)));
}

double Sound::durationSeconds() const
{
    return m_wave->durationSeconds;
}

void Sound::Play()
{
    SoundOutputs::instance().outputFor(*this, *m_wave).play();
    CurrentOnlooker()->soundPlayed(m_name);
}

}
