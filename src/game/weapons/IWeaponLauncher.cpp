/*
 * Anchors the launcher interface by defining its virtual destructor in one source file.
 */
#include "game/weapons/IWeaponLauncher.h"

namespace sortie {

IWeaponLauncher::~IWeaponLauncher() = default;

}  // namespace sortie
