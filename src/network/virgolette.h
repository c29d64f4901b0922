#pragma once

#include <string>

// A name as the network's Italian messages quote it: «T3».
inline std::string Virgolette(const std::string& testo) {
  return "«" + testo + "»";
}
