/*
 * Gathers the program's fixed texts into namespaces of C++17 inline QString constants, so each
 * name is one object shared by every file that includes the header, not a copy per file. Nothing
 * is computed here: every constant is a literal, and the namespaces only sort the texts by role.
 * The same text often appears under more than one namespace. QString comparison is exact and
 * case-sensitive, so a constant from one group can equal one from another, while a differently
 * cased or spaced text never matches.
 */
#pragma once

// The words the whole program shares: table and column names, settings keys,
// transaction and printout kinds, screen titles and fixed defaults. Values are
// used exactly as written, misspellings included ("BUISNESS_TYPE",
// "FOOD_LICSENCE_NUMBER", "ENABLE_RATAIL_SALE").

#include <QString>

namespace TransactionType {
// Each of these ten texts also appears, spelled the same, under the same name in RowKind, so
// TransactionType::RETAIL_SALE == RowKind::RETAIL_SALE holds, and changing the text in one
// namespace alone breaks that equality. The texts are camel case with no spaces, unlike the
// ScreenTitle texts, so "RetailSaleReturn" never equals ScreenTitle::RETAIL_SALE_RETURN ("Retail
// Sale Return").
inline const QString PAYMENT = QStringLiteral("Payment");
inline const QString PURCHASE = QStringLiteral("Purchase");
inline const QString PURCHASE_RETURN = QStringLiteral("PurchaseReturn");
inline const QString RECEIPT = QStringLiteral("Receipt");
inline const QString RETAIL_SALE = QStringLiteral("RetailSale");
inline const QString RETAIL_SALE_RETURN = QStringLiteral("RetailSaleReturn");
inline const QString STOCK_ISSUE = QStringLiteral("StockIssue");
inline const QString STOCK_RECIPIENT = QStringLiteral("StockRecipient");
inline const QString WHOLE_SALE = QStringLiteral("WholeSale");
inline const QString WHOLE_SALE_RETURN = QStringLiteral("WholeSaleReturn");
} // namespace TransactionType

// Row kinds and printout kinds: "Opening" rows, "Taxes" rows and the rest.
namespace RowKind {
// RowKind is TransactionType's ten texts plus four of its own: OPENING, PURCHASE_REPORT,
// SALE_REPORT and TAXES. Looking up a RowKind value among the TransactionType texts finds no match
// for those four.
inline const QString OPENING = QStringLiteral("Opening");
inline const QString PAYMENT = QStringLiteral("Payment");
inline const QString PURCHASE = QStringLiteral("Purchase");
// Shares its name with ScreenTitle::PURCHASE_REPORT but not its text ("PurchaseReport" against
// "Purchase Report"), and SALE_REPORT does the same, so the namespace has to be written out
// wherever both are in scope.
inline const QString PURCHASE_REPORT = QStringLiteral("PurchaseReport");
inline const QString PURCHASE_RETURN = QStringLiteral("PurchaseReturn");
inline const QString RECEIPT = QStringLiteral("Receipt");
inline const QString RETAIL_SALE = QStringLiteral("RetailSale");
inline const QString RETAIL_SALE_RETURN = QStringLiteral("RetailSaleReturn");
inline const QString SALE_REPORT = QStringLiteral("SaleReport");
inline const QString STOCK_ISSUE = QStringLiteral("StockIssue");
inline const QString STOCK_RECIPIENT = QStringLiteral("StockRecipient");
inline const QString TAXES = QStringLiteral("Taxes");
inline const QString WHOLE_SALE = QStringLiteral("WholeSale");
inline const QString WHOLE_SALE_RETURN = QStringLiteral("WholeSaleReturn");
} // namespace RowKind

namespace Column {
// Every text in Column equals its constant's name, except HOTKEY_STATUS and ITEM_STATUS, which
// both hold "STATUS". Column texts carry no table prefix, and generic ones such as ID, STATUS,
// ADDRESS and AMOUNT can name a column in more than one table, so the table has to come from
// elsewhere, such as a Table constant.
inline const QString ACCOUNT_NAME = QStringLiteral("ACCOUNT_NAME");
inline const QString ACCOUNT_NUMBER = QStringLiteral("ACCOUNT_NUMBER");
inline const QString ADDRESS = QStringLiteral("ADDRESS");
inline const QString ADDRESS_ONE = QStringLiteral("ADDRESS_ONE");
inline const QString ADDRESS_TWO = QStringLiteral("ADDRESS_TWO");
inline const QString AMOUNT = QStringLiteral("AMOUNT");
inline const QString BALANCE = QStringLiteral("BALANCE");
inline const QString BALANCE_AMOUNT = QStringLiteral("BALANCE_AMOUNT");
inline const QString BALANCE_STOCK = QStringLiteral("BALANCE_STOCK");
inline const QString BALANCING_METHOD = QStringLiteral("BALANCING_METHOD");
inline const QString BATCH_NO = QStringLiteral("BATCH_NO");
inline const QString BILL_DATE = QStringLiteral("BILL_DATE");
inline const QString BUISNESS_TYPE = QStringLiteral("BUISNESS_TYPE");
inline const QString BUSINESS_TYPE_NAME = QStringLiteral("BUSINESS_TYPE_NAME");
inline const QString CATEGORY_ID = QStringLiteral("CATEGORY_ID");
inline const QString CATEGORY_NAME = QStringLiteral("CATEGORY_NAME");
inline const QString CESS = QStringLiteral("CESS");
inline const QString CGST = QStringLiteral("CGST");
inline const QString COMPANY_ID = QStringLiteral("COMPANY_ID");
inline const QString COMPANY_NAME = QStringLiteral("COMPANY_NAME");
inline const QString COMPANY_REGISTRATION = QStringLiteral("COMPANY_REGISTRATION");
inline const QString CONTACT_PERSON = QStringLiteral("CONTACT_PERSON");
inline const QString COST = QStringLiteral("COST");
inline const QString COUNTRY = QStringLiteral("COUNTRY");
inline const QString CREDIT = QStringLiteral("CREDIT");
inline const QString CUSTOMER_ID = QStringLiteral("CUSTOMER_ID");
inline const QString CUSTOMER_NAME = QStringLiteral("CUSTOMER_NAME");
inline const QString DEALER_NAME = QStringLiteral("DEALER_NAME");
inline const QString DEBIT = QStringLiteral("DEBIT");
inline const QString DEFAULT_LEDGER = QStringLiteral("DEFAULT_LEDGER");
inline const QString DESIGNATION = QStringLiteral("DESIGNATION");
inline const QString DISCOUNT_1 = QStringLiteral("DISCOUNT_1");
inline const QString DISCOUNT_2 = QStringLiteral("DISCOUNT_2");
inline const QString DRUG_LIC_EXP_DATE = QStringLiteral("DRUG_LIC_EXP_DATE");
inline const QString DRUG_LIC_NO = QStringLiteral("DRUG_LIC_NO");
inline const QString EMAIL = QStringLiteral("EMAIL");
inline const QString ENTRY_NO = QStringLiteral("ENTRY_NO");
inline const QString EXPIRY_DATE = QStringLiteral("EXPIRY_DATE");
inline const QString FOOD_LICSENCE_NUMBER = QStringLiteral("FOOD_LICSENCE_NUMBER");
inline const QString FOOD_LIC_EXP_DATE = QStringLiteral("FOOD_LIC_EXP_DATE");
inline const QString FOOD_LIC_NO = QStringLiteral("FOOD_LIC_NO");
inline const QString FREE_DISCOUNT = QStringLiteral("FREE_DISCOUNT");
inline const QString GROSS_PROFIT = QStringLiteral("GROSS_PROFIT");
inline const QString GROUP_ID = QStringLiteral("GROUP_ID");
inline const QString GSTIN = QStringLiteral("GSTIN");
inline const QString GSTIN_DATE = QStringLiteral("GSTIN_DATE");
inline const QString HOTKEY_NAME = QStringLiteral("HOTKEY_NAME");
// HOTKEY_STATUS and ITEM_STATUS hold the same text "STATUS", so they compare equal and give the
// same column name. They are separate objects, though, so editing the text of one leaves the other
// as it was.
inline const QString HOTKEY_STATUS = QStringLiteral("STATUS");
inline const QString HSN_CODE = QStringLiteral("HSN_CODE");
inline const QString HSN_ID = QStringLiteral("HSN_ID");
inline const QString ID = QStringLiteral("ID");
inline const QString IGST = QStringLiteral("IGST");
inline const QString BARCODE = QStringLiteral("BARCODE");
inline const QString ITEM_CGST = QStringLiteral("ITEM_CGST");
inline const QString ITEM_ID = QStringLiteral("ITEM_ID");
inline const QString ITEM_IGST = QStringLiteral("ITEM_IGST");
inline const QString ITEM_NAME = QStringLiteral("ITEM_NAME");
inline const QString ITEM_SGST = QStringLiteral("ITEM_SGST");
inline const QString ITEM_STATUS = QStringLiteral("STATUS");
inline const QString IT_PAN_NO = QStringLiteral("IT_PAN_NO");
inline const QString JURISDICTION = QStringLiteral("JURISDICTION");
inline const QString LEDGER_ID = QStringLiteral("LEDGER_ID");
inline const QString LEDGER_NAME = QStringLiteral("LEDGER_NAME");
inline const QString LEDGER_TYPE = QStringLiteral("LEDGER_TYPE");
inline const QString MAIL_CONTACT = QStringLiteral("MAIL_CONTACT");
inline const QString MAXIMUM_QUANTITY = QStringLiteral("MAXIMUM_QUANTITY");
inline const QString MINIMUM_QUANTITY = QStringLiteral("MINIMUM_QUANTITY");
inline const QString MOBILE = QStringLiteral("MOBILE");
inline const QString MRP = QStringLiteral("MRP");
inline const QString OPENING_CREDIT = QStringLiteral("OPENING_CREDIT");
inline const QString OPENING_DEBIT = QStringLiteral("OPENING_DEBIT");
inline const QString OPENING_STOCK = QStringLiteral("OPENING_STOCK");
inline const QString ORDER_NUMBER = QStringLiteral("ORDER_NUMBER");
inline const QString PAPER_SIZE = QStringLiteral("PAPER_SIZE");
inline const QString PARENT_ACCOUNT = QStringLiteral("PARENT_ACCOUNT");
inline const QString PARTY_NO = QStringLiteral("PARTY_NO");
inline const QString PAYMENT_SETTLED = QStringLiteral("PAYMENT_SETTLED");
inline const QString PHONE = QStringLiteral("PHONE");
inline const QString PINCODE = QStringLiteral("PINCODE");
inline const QString PRINTER_ID = QStringLiteral("PRINTER_ID");
inline const QString PRINTER_NAME = QStringLiteral("PRINTER_NAME");
inline const QString PRINT_FORMAT = QStringLiteral("PRINT_FORMAT");
inline const QString PURCHASE_RATE = QStringLiteral("PURCHASE_RATE");
inline const QString PUR_TAX_TYPE = QStringLiteral("PUR_TAX_TYPE");
inline const QString RACK_NO_ID = QStringLiteral("RACK_NO_ID");
inline const QString RACK_NUMBER = QStringLiteral("RACK_NUMBER");
inline const QString REMARK = QStringLiteral("REMARK");
inline const QString SALES_AMOUNT = QStringLiteral("SALES_AMOUNT");
inline const QString SALE_RATE = QStringLiteral("SALE_RATE");
inline const QString SALE_TAX_TYPE = QStringLiteral("SALE_TAX_TYPE");
inline const QString SGST = QStringLiteral("SGST");
inline const QString SHORT_NAME = QStringLiteral("SHORT_NAME");
inline const QString STATE = QStringLiteral("STATE");
inline const QString STATE_CODE = QStringLiteral("STATE_CODE");
inline const QString STATE_ID = QStringLiteral("STATE_ID");
inline const QString STATE_NAME = QStringLiteral("STATE_NAME");
inline const QString STOCK_COUNT = QStringLiteral("STOCK_COUNT");
inline const QString STOCK_ID = QStringLiteral("STOCK_ID");
inline const QString STOCK_SPECIFIC_BALANCE_STOCK = QStringLiteral("STOCK_SPECIFIC_BALANCE_STOCK");
inline const QString SUPPLIER_LEDGER_ID = QStringLiteral("SUPPLIER_LEDGER_ID");
inline const QString TAX_TYPE = QStringLiteral("TAX_TYPE");
inline const QString TIMESTAMP = QStringLiteral("TIMESTAMP");
inline const QString TRANSACTION_DATE = QStringLiteral("TRANSACTION_DATE");
inline const QString TRANSACTION_TYPE = QStringLiteral("TRANSACTION_TYPE");
inline const QString TYPE_ID = QStringLiteral("TYPE_ID");
inline const QString TYPE_NAME = QStringLiteral("TYPE_NAME");
inline const QString UNIT_ID = QStringLiteral("UNIT_ID");
inline const QString UNIT_NAME = QStringLiteral("UNIT_NAME");
inline const QString UQC = QStringLiteral("UQC");
inline const QString USER_NAME = QStringLiteral("USER_NAME");
inline const QString PASSWORD = QStringLiteral("PASSWORD");
inline const QString VISIBLE = QStringLiteral("VISIBLE");
inline const QString WEBSITE = QStringLiteral("WEBSITE");
inline const QString WORKING_STYLE = QStringLiteral("WORKING_STYLE");
inline const QString INITIAL_GROUP = QStringLiteral("INITIAL_GROUP");
} // namespace Column

namespace Table {
// Every Table text equals its constant's name, in upper case with underscores. Table and Column
// texts share words (the table ITEMS and the columns ITEM_ID and ITEM_NAME), but no Table text
// here equals any Column text, so a table name never compares equal to a column name.
inline const QString ACCOUNT_TRANSACTIONS = QStringLiteral("ACCOUNT_TRANSACTIONS");
inline const QString BUSINESS_TYPES = QStringLiteral("BUSINESS_TYPES");
inline const QString CATEGORIES = QStringLiteral("CATEGORIES");
inline const QString COMPANIES = QStringLiteral("COMPANIES");
inline const QString COMPANY_INFORMATION = QStringLiteral("COMPANY_INFORMATION");
inline const QString CUSTOMERS_DETAILS = QStringLiteral("CUSTOMERS_DETAILS");
inline const QString DEALER_INFORMATION = QStringLiteral("DEALER_INFORMATION");
inline const QString DEFAULT_HOTKEY = QStringLiteral("DEFAULT_HOTKEY");
inline const QString GST_TYPES = QStringLiteral("GST_TYPES");
inline const QString HSN_CODES = QStringLiteral("HSN_CODES");
inline const QString ITEMS = QStringLiteral("ITEMS");
inline const QString ITEMS_STOCK = QStringLiteral("ITEMS_STOCK");
inline const QString LEDGERS = QStringLiteral("LEDGERS");
inline const QString LEDGER_GROUPS = QStringLiteral("LEDGER_GROUPS");
inline const QString PRINTER = QStringLiteral("PRINTER");
inline const QString PRINTER_SETTINGS = QStringLiteral("PRINTER_SETTINGS");
inline const QString PRINT_FORMAT_SETTINGS = QStringLiteral("PRINT_FORMAT_SETTINGS");
inline const QString RACK_NUMBERS = QStringLiteral("RACK_NUMBERS");
inline const QString STATES = QStringLiteral("STATES");
inline const QString STOCK_TRANSACTIONS = QStringLiteral("STOCK_TRANSACTIONS");
inline const QString UNITS = QStringLiteral("UNITS");
inline const QString USER_INFORMATION = QStringLiteral("USER_INFORMATION");
} // namespace Table

// Settings keys. Keys marked top live at the top level (empty group); the
// others live in the group SettingKey::SETTINGS.
namespace SettingKey {
// Each key's text equals its constant's name. The level a key lives at is recorded only in the top
// tags, not in the text, so the same key text under the empty group and under SETTINGS names two
// different entries.
inline const QString ADMINISTRATOR_PASSWORD = QStringLiteral("ADMINISTRATOR_PASSWORD"); // top
inline const QString AUTOMATIC_BACKUP_TIME = QStringLiteral("AUTOMATIC_BACKUP_TIME");
inline const QString DATABASE_BACKUP_PATH = QStringLiteral("DATABASE_BACKUP_PATH");
inline const QString DATA_DIRECTORY = QStringLiteral("DATA_DIRECTORY"); // top
inline const QString DISPLAY_RESOLUTION_FACTOR = QStringLiteral("DISPLAY_RESOLUTION_FACTOR"); // top
inline const QString ENABLE_AUTOMATIC_BACKUP_OPTION = QStringLiteral("ENABLE_AUTOMATIC_BACKUP_OPTION");
inline const QString ENABLE_BATCH_SCREEN = QStringLiteral("ENABLE_BATCH_SCREEN");
inline const QString ENABLE_EXPIRY_DATE = QStringLiteral("ENABLE_EXPIRY_DATE");
inline const QString ENABLE_FULLSCREEN = QStringLiteral("ENABLE_FULLSCREEN");
inline const QString ENABLE_HOT_KEYS_WIDGET = QStringLiteral("ENABLE_HOT_KEYS_WIDGET");
inline const QString ENABLE_HSN = QStringLiteral("ENABLE_HSN");
inline const QString ENABLE_MAXIMUM_QUANTITY = QStringLiteral("ENABLE_MAXIMUM_QUANTITY");
inline const QString ENABLE_MINIMUM_QUANTITY = QStringLiteral("ENABLE_MINIMUM_QUANTITY");
inline const QString ENABLE_NEGATIVE_STOCK = QStringLiteral("ENABLE_NEGATIVE_STOCK");
inline const QString ENABLE_PASSWORD_PROTECTION = QStringLiteral("ENABLE_PASSWORD_PROTECTION");
inline const QString ENABLE_PAYMENT = QStringLiteral("ENABLE_PAYMENT");
inline const QString ENABLE_PURCHASE_RETURN = QStringLiteral("ENABLE_PURCHASE_RETURN");
inline const QString ENABLE_RATAIL_SALE = QStringLiteral("ENABLE_RATAIL_SALE");
inline const QString ENABLE_RECEIPT = QStringLiteral("ENABLE_RECEIPT");
inline const QString ENABLE_RECENT_WIDGET = QStringLiteral("ENABLE_RECENT_WIDGET");
// The spelling of retail sale varies across keys: ENABLE_RETAILSALE_RETURN and
// SHOW_RETAILSALE_TAX_OPTION have no underscore, RETAIL_SALE_ENTRY_CODE has one. A key text
// therefore cannot be built by pattern from a TransactionType text; each key has to be named as
// declared.
inline const QString ENABLE_RETAILSALE_RETURN = QStringLiteral("ENABLE_RETAILSALE_RETURN");
inline const QString ENABLE_STOCK_ISSUE = QStringLiteral("ENABLE_STOCK_ISSUE");
inline const QString ENABLE_STOCK_RECIPIENT = QStringLiteral("ENABLE_STOCK_RECIPIENT");
inline const QString ENABLE_TAX_AREA_SELECTION = QStringLiteral("ENABLE_TAX_AREA_SELECTION");
inline const QString ENABLE_WHOLESALE = QStringLiteral("ENABLE_WHOLESALE");
inline const QString ENABLE_WHOLESALE_RETURN = QStringLiteral("ENABLE_WHOLESALE_RETURN");
// SETTINGS is the group that the untagged keys sit in, not a setting of its own, even though it is
// declared among them. Its text differs from ScreenTitle::SETTINGS only by case ("SETTINGS"
// against "Settings"), so the two never compare equal.
inline const QString SETTINGS = QStringLiteral("SETTINGS");
// Six entry-code keys are declared, for purchase, purchase return, retail sale, retail sale
// return, wholesale and wholesale return. None is declared for payment, receipt, stock issue or
// stock recipient.
inline const QString PURCHASE_ENTRY_CODE = QStringLiteral("PURCHASE_ENTRY_CODE");
inline const QString PURCHASE_RETURN_ENTRY_CODE = QStringLiteral("PURCHASE_RETURN_ENTRY_CODE");
inline const QString RECENT_ITEMS = QStringLiteral("RECENT_ITEMS"); // top
inline const QString RETAIL_SALE_ENTRY_CODE = QStringLiteral("RETAIL_SALE_ENTRY_CODE");
inline const QString RETAIL_SALE_RETURN_ENTRY_CODE = QStringLiteral("RETAIL_SALE_RETURN_ENTRY_CODE");
inline const QString SHOW_COMPANY_COLUMN = QStringLiteral("SHOW_COMPANY_COLUMN");
inline const QString SHOW_DISCOUNT_COLUMN_1 = QStringLiteral("SHOW_DISCOUNT_COLUMN_1");
inline const QString SHOW_DISCOUNT_COLUMN_2 = QStringLiteral("SHOW_DISCOUNT_COLUMN_2");
inline const QString SHOW_DISCOUNT_PERCENTAGE = QStringLiteral("SHOW_DISCOUNT_PERCENTAGE");
inline const QString SHOW_FREE_COLUMN = QStringLiteral("SHOW_FREE_COLUMN");
inline const QString SHOW_GST_COLUMN = QStringLiteral("SHOW_GST_COLUMN");
inline const QString SHOW_HSN_COLUMN = QStringLiteral("SHOW_HSN_COLUMN");
inline const QString SHOW_PURCHASE_TAX_OPTION = QStringLiteral("SHOW_PURCHASE_TAX_OPTION");
inline const QString SHOW_RETAILSALE_TAX_OPTION = QStringLiteral("SHOW_RETAILSALE_TAX_OPTION");
inline const QString SHOW_UNIT_COLUMN = QStringLiteral("SHOW_UNIT_COLUMN");
inline const QString SHOW_WHOLESALE_TAX_OPTION = QStringLiteral("SHOW_WHOLESALE_TAX_OPTION");
inline const QString SUPERVISOR_PASSWORD = QStringLiteral("SUPERVISOR_PASSWORD"); // top
// Terms and conditions exist at the top level for three kinds only, purchase, retail sale and
// wholesale, and none is declared for any return.
inline const QString TERMS_AND_CONDITIONS_PURCHASE = QStringLiteral("TERMS_AND_CONDITIONS_PURCHASE"); // top
inline const QString TERMS_AND_CONDITIONS_RETAILSALE = QStringLiteral("TERMS_AND_CONDITIONS_RETAILSALE"); // top
inline const QString TERMS_AND_CONDITIONS_WHOLESALE = QStringLiteral("TERMS_AND_CONDITIONS_WHOLESALE"); // top
inline const QString WHOLE_SALE_ENTRY_CODE = QStringLiteral("WHOLE_SALE_ENTRY_CODE");
inline const QString WHOLE_SALE_RETURN_ENTRY_CODE = QStringLiteral("WHOLE_SALE_RETURN_ENTRY_CODE");
// Our own keys for values that must not be built into the program. Each
// holds the program's default until an administrator changes it.
inline const QString BACKUP_ARCHIVE_PASSWORD = QStringLiteral("BACKUP_ARCHIVE_PASSWORD"); // top
// PasswordCipher builds its key from Secrets::cipherKeyName() followed by
// Secrets::cipherKeyGuid(), scrambled byte by byte and hashed with SHA-384. Any change to the name
// or GUID text it receives gives a different key and a different cipher text from
// encryptAdminPassword for the same password; swapping the two parts does too.
inline const QString CIPHER_KEY_NAME = QStringLiteral("CIPHER_KEY_NAME"); // top
inline const QString CIPHER_KEY_GUID = QStringLiteral("CIPHER_KEY_GUID"); // top
// Same identifier as Constants::DEFAULT_USER_DIGEST but a different role: this one is the settings
// key's text, and that one is the default value. The namespace has to be written out whenever both
// are in scope.
inline const QString DEFAULT_USER_DIGEST = QStringLiteral("DEFAULT_USER_DIGEST"); // top
} // namespace SettingKey

namespace ScreenTitle {
// Screen titles are the only texts here written for people, with spaces, capitals and punctuation
// such as "(Retail)" and "/". Several share a name with a RowKind or PrintKind constant
// (PURCHASE_REPORT, SALE_REPORT, GROSS_PROFIT_REPORT) but never its text, so a title never
// compares equal to a kind.
inline const QString ABOUT = QStringLiteral("About");
inline const QString ALL_LEDGERS = QStringLiteral("All Ledgers");
inline const QString ALL_PAYMENT = QStringLiteral("All Payment");
inline const QString ALL_PURCHASE = QStringLiteral("All Purchase");
inline const QString ALL_RECEIPT = QStringLiteral("All Receipt");
inline const QString ALL_SALE = QStringLiteral("All Sale");
inline const QString BILL_WISE_PURCHASE_RETURN = QStringLiteral("Bill Wise Purchase Return");
inline const QString BILL_WISE_WHOLE_SALE_RETURN = QStringLiteral("Bill Wise Whole Sale Return");
inline const QString CATEGORY_MASTER = QStringLiteral("Category Master");
inline const QString COMPANY_MASTER = QStringLiteral("Company Master");
inline const QString CURRENT_STOCKS = QStringLiteral("Current Stocks");
inline const QString GROSS_PROFIT_REPORT = QStringLiteral("Gross Profit Report");
inline const QString HSN_SAC_MASTER = QStringLiteral("HSN/SAC Master");
inline const QString ITEM_MASTER = QStringLiteral("Item Master");
inline const QString LEDGER_MASTER = QStringLiteral("Ledger Master");
inline const QString LEDGER_OPENINGS = QStringLiteral("Ledger Openings");
inline const QString LEDGER_WISE_PURCHASE_RETURN = QStringLiteral("Ledger Wise Purchase Return");
inline const QString LEDGER_WISE_WHOLE_SALE_RETURN = QStringLiteral("Ledger Wise Whole Sale Return");
inline const QString MODIFY_ISSUE = QStringLiteral("Modify Issue");
inline const QString MODIFY_PAYMENT = QStringLiteral("Modify Payment");
inline const QString MODIFY_PURCHASE = QStringLiteral("Modify Purchase");
inline const QString MODIFY_PURCHASE_RETURN = QStringLiteral("Modify Purchase Return");
inline const QString MODIFY_RECEIPT = QStringLiteral("Modify Receipt");
inline const QString MODIFY_RECIPIENT = QStringLiteral("Modify Recipient");
// The retail and wholesale titles differ only in the bracketed word, for example "Modify Sale
// (Retail)" against "Modify Sale (Wholesale)". A prefix test on "Modify Sale" matches all four of
// these.
inline const QString MODIFY_SALE_RETAIL = QStringLiteral("Modify Sale (Retail)");
inline const QString MODIFY_SALE_RETURN_RETAIL = QStringLiteral("Modify Sale Return (Retail)");
inline const QString MODIFY_SALE_WHOLESALE = QStringLiteral("Modify Sale (Wholesale)");
inline const QString MODIFY_SALE_RETURN_WHOLESALE = QStringLiteral("Modify Sale Return (Wholesale)");
inline const QString NEW_ISSUE = QStringLiteral("New Issue");
inline const QString NEW_PAYMENT = QStringLiteral("New Payment");
inline const QString NEW_PURCHASE = QStringLiteral("New Purchase");
inline const QString NEW_RECEIPT = QStringLiteral("New Receipt");
inline const QString NEW_RECIPIENT = QStringLiteral("New Recipient");
inline const QString NEW_SALE_RETAIL = QStringLiteral("New Sale (Retail)");
inline const QString NEW_SALE_WHOLESALE = QStringLiteral("New Sale (Wholesale)");
inline const QString PROFIT_LOSS_REPORT = QStringLiteral("Profit/Loss Report");
inline const QString PURCHASE_REPORT = QStringLiteral("Purchase Report");
inline const QString RACK_NUMBER_MASTER = QStringLiteral("Rack Number Master");
inline const QString RETAIL_SALE_RETURN = QStringLiteral("Retail Sale Return");
inline const QString SALE_REPORT = QStringLiteral("Sale Report");
inline const QString SETTINGS = QStringLiteral("Settings");
inline const QString STOCK_OPENINGS = QStringLiteral("Stock Openings");
} // namespace ScreenTitle

namespace PrintKind {
// PrintKind texts are camel case like RowKind. PURCHASE, STOCK_ISSUE and STOCK_RECIPIENT equal the
// TransactionType texts of the same names. No PrintKind text equals "RetailSale", "WholeSale",
// "Payment" or "Receipt"; the nearest are SALE ("Sale"), VOUCHER_PAYMENT and VOUCHER_RECEIPT.
inline const QString ACCOUNT_TRANSACTION = QStringLiteral("AccountTransaction");
inline const QString ITEM_STOCK_DETAIL = QStringLiteral("ItemStockDetail");
inline const QString STOCK_TRANSACTION = QStringLiteral("StockTransaction");
inline const QString GROSS_PROFIT_REPORT = QStringLiteral("GrossProfitReport");
inline const QString PROFIT_AND_LOSS = QStringLiteral("ProfitAndLoss");
inline const QString PURCHASE = QStringLiteral("Purchase");
inline const QString SALE = QStringLiteral("Sale");
inline const QString SALES_BOOK_REPORT = QStringLiteral("SalesBookReport");
inline const QString SALE_SUMMARY_REPORT = QStringLiteral("SaleSummaryReport");
inline const QString STOCK_ISSUE = QStringLiteral("StockIssue");
inline const QString STOCK_RECIPIENT = QStringLiteral("StockRecipient");
inline const QString VOUCHER_PAYMENT = QStringLiteral("VoucherPayment");
inline const QString VOUCHER_RECEIPT = QStringLiteral("VoucherReceipt");
} // namespace PrintKind

namespace LedgerGroupName {
// Ledger group names are written for people, in title case with spaces, and QString's
// case-sensitive comparison treats "Cash In Hand" and "Cash in hand" as different. Two pairs look
// close but are distinct texts: SUNDRY_CREDITORS and SUNDRY_SUPPLIERS, and EXPENSES and
// EXPENDITURE_ACCOUNT.
inline const QString BANK_ACCOUNT = QStringLiteral("Bank Account");
inline const QString CASH_IN_HAND = QStringLiteral("Cash In Hand");
inline const QString CURRENT_ASSETS = QStringLiteral("Current Assets");
inline const QString EMPLOYEE_ACCOUNT = QStringLiteral("Employee Account");
inline const QString EXPENDITURE_ACCOUNT = QStringLiteral("Expenditure Account");
inline const QString EXPENSES = QStringLiteral("Expenses");
inline const QString PURCHASE_ACCOUNT = QStringLiteral("Purchase Account");
inline const QString PURCHASE_LOCAL = QStringLiteral("Purchase Local");
inline const QString SALES_ACCOUNT = QStringLiteral("Sales Account");
inline const QString SALES_LOCAL = QStringLiteral("Sales Local");
inline const QString SUNDRY_CREDITORS = QStringLiteral("Sundry Creditors");
inline const QString SUNDRY_DEBTORS = QStringLiteral("Sundry Debtors");
inline const QString SUNDRY_SUPPLIERS = QStringLiteral("Sundry Suppliers");
} // namespace LedgerGroupName

namespace ItemStatus {
// These are upper case, unlike RowKind, and ACTIVE and DISCONTINUED are the only two item states
// declared.
inline const QString ACTIVE = QStringLiteral("ACTIVE");
inline const QString DISCONTINUED = QStringLiteral("DISCONTINUED");
} // namespace ItemStatus

namespace SortOrder {
// Each text equals its constant's name, and these are the only two sort orders declared.
inline const QString NAME_WISE = QStringLiteral("NAME_WISE");
inline const QString TIME_WISE = QStringLiteral("TIME_WISE");
} // namespace SortOrder

namespace TaxMode {
// EXCLUSIVE and INCLUSIVE are the only two tax modes declared. Both are upper case, and neither
// matches any Column or Table text.
inline const QString EXCLUSIVE = QStringLiteral("EXCLUSIVE");
inline const QString INCLUSIVE = QStringLiteral("INCLUSIVE");
} // namespace TaxMode

namespace Flag {
// Booleans written as text use these upper-case words. QString equality is case-sensitive, so
// "true" or "True" does not equal TRUE_TEXT, and any text other than these two equals neither.
inline const QString TRUE_TEXT = QStringLiteral("TRUE");
inline const QString FALSE_TEXT = QStringLiteral("FALSE");
} // namespace Flag

namespace Constants {
// The file name is upper case with its extension, and on a case-sensitive file system "master.db"
// would be a different file.
inline const QString MASTER_DB = QStringLiteral("MASTER.DB");
// This is a text, not a number, so comparing two versions compares characters: "10" sorts before
// "9", and numeric order needs a toInt() conversion first.
inline const QString SCHEMA_VERSION = QStringLiteral("1");

// Windows paths as the program names them; Platform::localPath() maps them
// to this machine's folders.
inline const QString DEFAULT_BACKUP_FOLDER = QStringLiteral("C:\\VORNDALBACKUP");
// Each "\\" in the source is one backslash in the text. RESTORE_DETAILS_PATH names the same
// BACKUP_DETAILS folder one level lower, under TEMP in the same data folder, so the two paths
// differ only by that TEMP level.
inline const QString BACKUP_DETAILS_PATH = QStringLiteral("C:\\VORNDALDATA\\BACKUP_DETAILS");
inline const QString RESTORE_DETAILS_PATH = QStringLiteral("C:\\VORNDALDATA\\TEMP\\BACKUP_DETAILS");

// Defaults of the secret settings; read them through Secrets, never directly.
inline const QString DEFAULT_ADMINISTRATOR_PASSWORD_VALUE = QStringLiteral("BLrZS5XgzaelITEniJepzpE=");
// The literal continues on the next line only for width; it is one text with no break.
inline const QString DEFAULT_SUPERVISOR_PASSWORD_VALUE =
    QStringLiteral("4f8e2a61c07d93b5e16a0fd28c3b7e94a5d1c60f2e8b3a7d94c15e0b6f2a8d31");
inline const QString DEFAULT_BACKUP_ARCHIVE_PASSWORD = QStringLiteral("Trbnmol$4062wqezx");
inline const QString DEFAULT_USER_DIGEST =
    QStringLiteral("c81f4e6a09d3b75e2f8c1a64d0e97b3c5a2f8e1d06c4b9a73e5d2f8c1b0a6e94");
} // namespace Constants
