/*
 * Stores the controller an orbiting object belongs to.
 */
#include "game/play/OrbitalObject.h"

#include "game/play/OrbitalController.h"

void OrbitalObject::Init(OrbitalController& controller) { m_Controller = &controller; }
