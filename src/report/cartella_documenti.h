#pragma once

#include <chrono>
#include <filesystem>
#include <string>

// By then the word processor has read a document it was given.
inline constexpr std::chrono::minutes kEtaDocumentoLetto{1};

// This run's folder for the documents handed to the word processor, made at
// first use under base with a name of its own ("zezu-word-…").
class CartellaDocumenti {
 public:
  explicit CartellaDocumenti(std::filesystem::path base) : base_(std::move(base)) {}

  // Makes the folder unless it is there. Empty when it is; otherwise, for
  // the user, why it cannot be made.
  std::string Prepara();

  // A file of that name in the folder.
  std::filesystem::path Percorso(const std::string& nome) const { return cartella_ / nome; }

 private:
  std::filesystem::path base_;
  std::filesystem::path cartella_;
};

// Removes, in every such folder of this user under base, the documents that
// the word processor has had time to read, then the folders left empty. A
// file or folder that resists stays for the next cleaning.
void PulisciDocumenti(const std::filesystem::path& base);
