#include "kitchen/documento_pagina.h"

#include <exception>
#include <utility>

#include "core/errores.h"

DocumentoPagina::DocumentoPagina(Programa& p, platform::PagePrinter& impresora,
                                 std::string registro)
    : p_(p), impresora_(impresora), registro_(std::move(registro)) {}

DocumentoPagina::~DocumentoPagina() {
  if (terminado_) return;
  try {
    impresora_.EndDoc();
  } catch (const std::exception& e) {
    EscribeLog(p_, registro_ + DescripcionError(e));
  }
}

void DocumentoPagina::Fin() {
  terminado_ = true;
  impresora_.EndDoc();
}
