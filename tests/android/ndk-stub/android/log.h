#pragma once
// Just enough of the NDK's logging header for the syntax check of the Android sources on a machine
// without the NDK (scripts/check_android.sh). The values are the NDK's.
enum { ANDROID_LOG_INFO = 4, ANDROID_LOG_WARN = 5, ANDROID_LOG_ERROR = 6 };
extern "C" int __android_log_write(int prio, const char* tag, const char* text);
