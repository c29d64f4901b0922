#pragma once

#include <optional>
#include <string>
#include <vector>

#include "network/rete.h"
#include "network/risultati.h"

// The files the command-line tool writes besides its CSV: the profile of a
// path and the network's report, without a window.

struct UsciteRete {
  std::optional<std::string> profilo;    // .pdf, .svg or .dxf
  std::optional<std::string> da;         // the reach the profile starts from
  std::optional<std::string> relazione;  // .docx
};

// What is wrong with the request before anything is read: a profile in
// another format, --da without a profile, a report that is not a .docx.
// Empty when it can be done.
std::string ControllaUscite(const UsciteRete& uscite);

// Writes what was asked, headless, with the project's file name as its
// title and today's date; the Italian messages of what could not be
// written, one each.
std::vector<std::string> ScriviUscite(const Rete& rete, const RisultatiRete& risultati,
                                      const std::string& progetto, const UsciteRete& uscite);
