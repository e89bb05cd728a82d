/*
 * Ends the printer's document through Fin() or, failing that, through the destructor.
 */
#include "kitchen/documento_pagina.h"

#include <exception>
#include <utility>

#include "core/errores.h"

DocumentoPagina::DocumentoPagina(std::function<void(const std::string&)> registra,
                                 platform::PagePrinter& impresora, std::string registro)
    : registra_(std::move(registra)), impresora_(impresora), registro_(std::move(registro)) {}

DocumentoPagina::~DocumentoPagina() {
  if (terminado_) return;
  try {
    impresora_.EndDoc();
  } catch (const std::exception& e) {
    registra_(registro_ + DescripcionError(e));
  }
}

void DocumentoPagina::Fin() {
  // Set before EndDoc: when that call throws, the destructor returns at once instead of trying a
  // second time.
  terminado_ = true;
  impresora_.EndDoc();
}
