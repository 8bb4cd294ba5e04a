#pragma once

#include <qcoro/qcorotask.h>

class CredentialStore;
class QSettings;

// Moves the credentials that older versions kept in the settings into the credential
// store, once. A setting is removed only after the store holds the same text, and the
// move counts as done ("didMigrateAPIKeysToKeychain") only when every non-empty one
// moved; otherwise it is tried again at the next start and nothing is lost. Empty
// settings are left where they are. Failures are not reported.
QCoro::Task<> migrateAPIKeysToKeychain(CredentialStore& store, QSettings& settings);
