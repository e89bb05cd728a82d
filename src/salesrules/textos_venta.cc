/*
 * Text helpers without state of their own, built on the platform's character-counting functions,
 * so accented letters count as one position.
 */
#include "salesrules/textos_venta.h"

#include "config/ajustes_locales.h"
#include "core/programa.h"
#include "platform/error.h"
#include "platform/regional_text.h"

std::string RellenaCeros13(const std::string& texto) {
  // With "123" the joined text has 16 characters and the last 13 give "0000000000123"; an empty
  // text gives thirteen zeros.
  return platform::Right("0000000000000" + texto, 13);
}

bool ContieneCaracter(const std::string& caracter, const std::string& texto) {
  const int largo = platform::Len(texto);
  // Mid counts positions from 1, so the last character is at largo itself.
  for (int i = 1; i <= largo; ++i) {
    if (platform::Mid(texto, i, 1) == caracter) return true;
  }
  return false;
}

bool ContieneSecuenciaOperador(std::string& buffer) {
  buffer = platform::UCase(buffer);
  return buffer.find("YTDG") != std::string::npos;
}

bool EsImpresoraFacturaTicket(Programa& p, const std::string& impresora) {
  const std::string parte = platform::UCase(p.Parte<AjustesImpresion>().TicketNombreWin2);
  return platform::UCase(impresora).find(parte) != std::string::npos;
}

void AgregaLineaEmail(std::vector<std::string>& lineas, const std::string& texto) {
  if (lineas.empty()) platform::Raise(platform::kSubscriptOutOfRange);
  lineas.push_back(texto);
}
