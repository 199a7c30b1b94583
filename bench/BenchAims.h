#pragma once

#include <cstdio>
#include <string>

// What a figure is held to, printed beside it so that a reader sees at once
// whether the counter keeps up: "aim 50 ms: met", "aim 1.30x: MISSED".
namespace BenchAims {

inline std::string verdict(bool met)
{
    return met ? "met" : "MISSED";
}

// A time in milliseconds against its aim.
inline std::string ms(double figure, double aim)
{
    char text[64];
    std::snprintf(text, sizeof text, "aim %g ms: %s", aim, verdict(figure <= aim).c_str());
    return text;
}

// A time in seconds against its aim.
inline std::string seconds(double figure, double aim)
{
    char text[64];
    std::snprintf(text, sizeof text, "aim %g s: %s", aim, verdict(figure <= aim).c_str());
    return text;
}

// A ratio (the program's time over SQLite's, the backup's over zip's)
// against its aim.
inline std::string ratio(double figure, double aim)
{
    char text[64];
    std::snprintf(text, sizeof text, "aim %.2fx: %s", aim, verdict(figure <= aim).c_str());
    return text;
}

// A figure in unit that must stay at or under its aim.
inline std::string atMost(double figure, double aim, const char *unit)
{
    char text[80];
    std::snprintf(text, sizeof text, "aim %g %s: %s", aim, unit, verdict(figure <= aim).c_str());
    return text;
}

// A rate that must reach its aim.
inline std::string atLeast(double figure, double aim, const char *unit)
{
    char text[80];
    std::snprintf(text, sizeof text, "aim %g %s: %s", aim, unit, verdict(figure >= aim).c_str());
    return text;
}

} // namespace BenchAims
