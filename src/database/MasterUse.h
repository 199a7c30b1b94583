#pragma once

// Whether stored rows use a master (an item, ledger, category, company,
// rack or HSN code), so that it must not be deleted. Unknown when the check
// itself failed: a delete reads it as a refusal, never as "not used".
enum class MasterUse { Unused, Used, Unknown };
