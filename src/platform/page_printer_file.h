#ifndef ZOV_PLATFORM_PAGE_PRINTER_FILE_H_
#define ZOV_PLATFORM_PAGE_PRINTER_FILE_H_

#include <memory>
#include <string>
#include <vector>

#include "platform/page_printer.h"

namespace platform {

// File printers: printers of an installation whose documents are PDF files
// in a folder of their own, for the demo and for tests of the whole
// program. An installation's printer folder holds one folder per file
// printer, named as the printer; the documents of each land in its folder
// as 000001.pdf, 000002.pdf, ... in printing order.
//
// While a file of this name lies in a file printer's folder, the printer
// refuses its jobs (a printer stopped, or out of paper): EndDoc raises
// Error(kPrinterError) and writes nothing. Removing the file makes it take
// jobs again.
inline constexpr char kRefuseJobsMarker[] = "rechazar";

// A file of this name in a file printer's folder gives the printer's paper:
// its text is the sheet's width and length in millimetres, two whole or
// decimal numbers separated by blanks ("210 297" is an A4 sheet; a length
// of 0 is a roll). Without it, or when its text is not two such numbers,
// the printer has the installation's file paper.
inline constexpr char kPaperFile[] = "papel";

// The names of the file printers in an installation's printer folder: every
// folder in it whose name does not start with ".", in byte order of the
// names. None when the folder does not exist.
std::vector<std::string> FilePrinterNames(const std::string& folder);

// Stores pdf in folder as the next document in printing order: the file
// "<n>.pdf", n one past the highest number of any "<digits>.pdf" there (1
// in an empty folder), six digits at least ("000001.pdf"). A name taken
// meanwhile by another printer object or process is never overwritten: the
// next number is used. The document is published as durable_file.h
// publishes (synced under a hidden temporary name, renamed, the folder
// synced): a reader never sees half of it, and once the call returns it is
// on the disk under its name. Returns the path of the file. Raises
// Error(kPrinterError) when the folder cannot be written; no file is left
// (but for a folder that could not be synced: the document stays).
std::string SaveNumberedPdf(const std::string& folder, const std::string& pdf);

// As above, without reading the folder for each document: next_number is
// the number to try first (0: unknown, the folder is read), and is left one
// past the number given. Only when that name is taken is the folder read
// again, and the number after both it and the highest there is used.
std::string SaveNumberedPdf(const std::string& folder, const std::string& pdf, long& next_number);

// The paper of the file printer whose folder is printer_folder: what its
// kPaperFile says, with no margins, or fallback.
Paper FilePrinterPaper(const std::string& printer_folder, const Paper& fallback);

// The file printer device_name whose folder is printer_folder. Opening it
// reads the folder once: it learns the next document number and removes the
// hidden temporary files no writer holds (left by a writer killed before its
// rename). EndDoc renders the document as PDF (RenderPdf) and stores it with
// SaveNumberedPdf, keeping the next number; it raises Error(kPrinterError),
// writing nothing, when the folder holds kRefuseJobsMarker or no longer
// exists.
std::unique_ptr<PagePrinter> NewFilePagePrinter(const std::string& printer_folder,
                                                const std::string& device_name, const Paper& paper);

}  // namespace platform

#endif  // ZOV_PLATFORM_PAGE_PRINTER_FILE_H_
