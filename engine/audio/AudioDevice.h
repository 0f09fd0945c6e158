#pragma once

namespace peekaboo {

class AudioSystem;

// Where mixed sound goes. A device pulls mono float samples at its own rate through
// AudioSystem::Mix: the null device from Update on the main thread, a real one from its audio
// callback (holding its own lock around Mix and around every change the main thread makes to the
// playing sources, which it does by overriding Lock/Unlock).
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual const char* name() const = 0;
    virtual int sampleRate() const = 0;
    virtual void Open(AudioSystem& system) = 0;
    virtual void Close() = 0;
    // Once a frame on the main thread with the real time that passed.
    virtual void Update(float realDelta) = 0;
    // Guards the sources against a mixing thread; nothing to guard for a device that mixes on the
    // main thread.
    virtual void Lock() {}
    virtual void Unlock() {}
};

}  // namespace peekaboo
