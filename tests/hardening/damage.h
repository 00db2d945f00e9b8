// The four ways the failure matrix damages one data file in place.
#pragma once

#include <string>

enum class eDamage { missing, empty, halved, randomBytes };

inline constexpr eDamage allDamages[] = {eDamage::missing, eDamage::empty, eDamage::halved, eDamage::randomBytes};

// "Missing", "Empty", "Halved", "RandomBytes": for test names and the table.
const char* damageName(eDamage damage);

// Removes the file, empties it, keeps its first half (rounded down), or replaces it by as many
// random bytes as it had (the same bytes on every run). False when it cannot.
bool damageFile(const std::string& path, eDamage damage);
