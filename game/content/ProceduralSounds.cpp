#include "game/content/ProceduralSounds.h"

#include "engine/audio/AudioClip.h"
#include "game/content/Synthesiser.h"

namespace peekaboo {

std::shared_ptr<const AudioClip> ProceduralSounds::Coin() {
    static const std::shared_ptr<const AudioClip> clip = [] {
        // E6 then B6, each ringing out with a quick decay.
        Synthesiser synth(0.35f);
        synth.AddChime(0.0f, 1318.5f, 0.4f, 14.0f);
        synth.AddChime(0.07f, 1975.5f, 0.4f, 14.0f);
        return synth.Finish("Coin");
    }();
    return clip;
}

}  // namespace peekaboo
