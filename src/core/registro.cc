#include "core/registro.h"

bool EscribeLog(Programa&, const std::string&) { return false; }
