#pragma once

#include "exports/pdf_catalog_generator.h"

class QWidget;

// The catalogue's save dialog ("Save PDF Catalog", proposing "My Game Collection.pdf" in
// the user's documents folder, PDF only) and its failure message, over `window`.
CatalogDialogs catalogDialogs(QWidget* window);
