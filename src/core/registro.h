#ifndef ZOV_CORE_REGISTRO_H_
#define ZOV_CORE_REGISTRO_H_

#include <string>

class Programa;

// The daily log and the small text files. (Being filled in.)

// Appends "date time text" to log_impresoras_DDMMYY.dat in the program
// folder unless text equals the last text logged. True when written.
bool EscribeLog(Programa& p, const std::string& texto);

#endif  // ZOV_CORE_REGISTRO_H_
