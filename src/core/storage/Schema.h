#pragma once

// The SQL that creates an empty catalog: every table, column and index (storage/schema.sql).
extern const char *const kCatalogSchemaSql;
