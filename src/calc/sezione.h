#pragma once

#include "calc/intero16.h"

// The central angle subtended by the wetted part of the section at the depth
// Altezza(riga) of a pipe of radius raggio (m), stored into angolo.
void CalcolaAngolo(double raggio, Intero16 riga, double& angolo);

// The section quantities of row riga from the angle: area, wetted perimeter,
// hydraulic radius, velocity and discharge by the chosen resistance law, and
// the Chézy coefficient (Bazin's, or the one the other laws imply).
void CalcolaSezione(double raggio, Intero16 riga, double angolo);
