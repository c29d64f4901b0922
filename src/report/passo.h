#pragma once

// One step of the report. A step that fails is abandoned where it failed and
// the report goes on with the next one, without a message: whatever the word
// processor has already received stays. True when the step went through.
template <class Passo>
bool Prova(Passo&& passo) noexcept {
  try {
    passo();
    return true;
  } catch (...) {
    return false;
  }
}
