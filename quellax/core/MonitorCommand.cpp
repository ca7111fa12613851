/*
 * Checks a monitor payload for the set prefix and splits the rest, writing key and value only on
 * success.
 */
#include "Monitor.h"

const char* const kMonitorTitle = "Scrivel V2";

bool ParseMonitorCommand(const void* data, u32 size, std::string& key, std::string& value) {
    if (!data || size == 0) return false;
    const std::string text(static_cast<const char*>(data), size - 1);
    static const std::string kSet = "[set]";
    if (text.compare(0, kSet.size(), kSet) != 0) return false;
    // The first equals sign splits, so "[set]a=b=c" gives key "a" and value "b=c".
    std::string::size_type equals = text.find('=', kSet.size());
    if (equals == std::string::npos) return false;
    key = text.substr(kSet.size(), equals - kSet.size());
    value = text.substr(equals + 1);
    return true;
}
