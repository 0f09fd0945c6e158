#include "engine/platform/Platform.h"

#include <SDL.h>
#include <SDL_system.h>
#include <android/log.h>
#include <jni.h>

#include <vector>

#include "engine/core/Log.h"

namespace peekaboo {

namespace {

// The Java calls below run on the game's thread through SDL's JNI environment. Every local
// reference made is freed on the way out, and a Java exception is cleared and counts as failure.
class JniCall {
  public:
    JniCall() : env_(static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv())) {
        if (env_) activity_ = Keep(static_cast<jobject>(SDL_AndroidGetActivity()));
    }
    ~JniCall() {
        if (!env_) return;
        if (env_->ExceptionCheck()) env_->ExceptionClear();
        for (jobject ref : refs_)
            env_->DeleteLocalRef(ref);
    }
    JniCall(const JniCall&) = delete;
    JniCall& operator=(const JniCall&) = delete;

    JNIEnv* env() const { return env_; }
    jobject activity() const { return activity_; }
    // False once anything failed; later steps are then skipped.
    bool ok() const { return env_ && activity_ && !env_->ExceptionCheck(); }

    template <typename T>
    T Keep(T ref) {
        if (ref) refs_.push_back(ref);
        return ref;
    }
    jclass Class(const char* name) { return ok() ? Keep(env_->FindClass(name)) : nullptr; }
    jstring String(const char* text) { return ok() ? Keep(env_->NewStringUTF(text)) : nullptr; }

  private:
    JNIEnv* env_ = nullptr;
    jobject activity_ = nullptr;
    std::vector<jobject> refs_;
};

// android.net.NetworkCapabilities constants.
constexpr jint kTransportCellular = 0;
constexpr jint kCapabilityInternet = 12;

int LogPriority(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return ANDROID_LOG_WARN;
        case LogLevel::Error:
            return ANDROID_LOG_ERROR;
        case LogLevel::Info:
            break;
    }
    return ANDROID_LOG_INFO;
}

}  // namespace

std::string Platform::DataFolder() {
    // The app's private files folder: kept across updates, removed with the app.
    const char* internal = SDL_AndroidGetInternalStoragePath();
    return internal ? std::string(internal) : std::string();
}

bool Platform::OpenUrl(const std::string& url) {
    // new Intent(Intent.ACTION_VIEW, Uri.parse(url)) started from the activity; a store page
    // address opens in the store app when one handles it.
    JniCall jni;
    JNIEnv* env = jni.env();
    jclass uriClass = jni.Class("android/net/Uri");
    jclass intentClass = jni.Class("android/content/Intent");
    if (!jni.ok() || !uriClass || !intentClass) return false;
    jmethodID parse = env->GetStaticMethodID(uriClass, "parse", "(Ljava/lang/String;)Landroid/net/Uri;");
    jmethodID make = env->GetMethodID(intentClass, "<init>", "(Ljava/lang/String;Landroid/net/Uri;)V");
    jmethodID start = env->GetMethodID(jni.Keep(env->GetObjectClass(jni.activity())), "startActivity",
                                       "(Landroid/content/Intent;)V");
    if (!jni.ok() || !parse || !make || !start) return false;
    jobject uri = jni.Keep(env->CallStaticObjectMethod(uriClass, parse, jni.String(url.c_str())));
    if (!jni.ok() || !uri) return false;
    jobject intent =
        jni.Keep(env->NewObject(intentClass, make, jni.String("android.intent.action.VIEW"), uri));
    if (!jni.ok() || !intent) return false;
    env->CallVoidMethod(jni.activity(), start, intent);
    return jni.ok();
}

NetworkReachability Platform::Reachability() {
    // ConnectivityManager.getNetworkCapabilities(getActiveNetwork()): cellular is the carrier's
    // network, wifi and ethernet the local one. Needs ACCESS_NETWORK_STATE.
    JniCall jni;
    JNIEnv* env = jni.env();
    jclass context = jni.Class("android/content/Context");
    jclass managerClass = jni.Class("android/net/ConnectivityManager");
    jclass capsClass = jni.Class("android/net/NetworkCapabilities");
    if (!jni.ok() || !context || !managerClass || !capsClass) return NetworkReachability::NotReachable;
    jmethodID getService =
        env->GetMethodID(context, "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;");
    jmethodID active = env->GetMethodID(managerClass, "getActiveNetwork", "()Landroid/net/Network;");
    jmethodID caps = env->GetMethodID(managerClass, "getNetworkCapabilities",
                                      "(Landroid/net/Network;)Landroid/net/NetworkCapabilities;");
    jmethodID hasTransport = env->GetMethodID(capsClass, "hasTransport", "(I)Z");
    jmethodID hasCapability = env->GetMethodID(capsClass, "hasCapability", "(I)Z");
    if (!jni.ok() || !getService || !active || !caps || !hasTransport || !hasCapability)
        return NetworkReachability::NotReachable;
    jobject manager = jni.Keep(env->CallObjectMethod(jni.activity(), getService, jni.String("connectivity")));
    if (!jni.ok() || !manager) return NetworkReachability::NotReachable;
    jobject network = jni.Keep(env->CallObjectMethod(manager, active));
    if (!jni.ok() || !network) return NetworkReachability::NotReachable;
    jobject capabilities = jni.Keep(env->CallObjectMethod(manager, caps, network));
    if (!jni.ok() || !capabilities) return NetworkReachability::NotReachable;
    if (!env->CallBooleanMethod(capabilities, hasCapability, kCapabilityInternet) || !jni.ok())
        return NetworkReachability::NotReachable;
    if (env->CallBooleanMethod(capabilities, hasTransport, kTransportCellular) && jni.ok())
        return NetworkReachability::ReachableViaCarrierDataNetwork;
    // Wifi, ethernet, or another transport (a VPN over something) that reaches the internet.
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}

bool Platform::ShowToast(const std::string& text) {
    // SDL's bridge posts Toast.makeText(...).show() to the UI thread through JNI.
    return SDL_AndroidShowToast(text.c_str(), 0, -1, 0, 0) == 0;
}

void Platform::RouteLog() {
    static const bool routed = [] {
        Log::AddSink([](const LogLine& line) {
            __android_log_write(LogPriority(line.level), "peekaboo", line.text.c_str());
        });
        return true;
    }();
    (void)routed;
}

}  // namespace peekaboo
