-- An empty catalog. Keys are INTEGER PRIMARY KEY AUTOINCREMENT, so an id is never handed out
-- twice; yes/no columns are BOOLEAN 0/1; dates are DATETIME text "YYYY-MM-DD HH:MM:SS" (the zero
-- date 1899-12-30 00:00:00 means not set); decimals are REAL; texts are unbounded and compare with
-- CALYX_NOCASE, the program's case-insensitive collation for every letter. A reference column
-- holds a lookup id or -1. Tracks are removed for good, so `tracks` has no deleted flag.
CREATE TABLE music (
    music_id INTEGER PRIMARY KEY AUTOINCREMENT,
    number INTEGER NOT NULL DEFAULT 0,
    artist_id INTEGER NOT NULL DEFAULT -1,
    title TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    type_id INTEGER NOT NULL DEFAULT -1,
    year INTEGER NOT NULL DEFAULT 1900,
    length TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    cat_id INTEGER NOT NULL DEFAULT -1,
    subcat_id INTEGER NOT NULL DEFAULT -1,
    value REAL NOT NULL DEFAULT 0,
    person_id INTEGER NOT NULL DEFAULT -1,
    purchasedfrom_id INTEGER NOT NULL DEFAULT -1,
    purchasedate DATETIME,
    frontimage TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    backimage TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    contents TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    notes TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    loandate DATETIME,
    returndate DATETIME,
    location_id INTEGER NOT NULL DEFAULT -1,
    grade INTEGER NOT NULL DEFAULT 1,
    incollection BOOLEAN NOT NULL DEFAULT 1,
    condition_id INTEGER NOT NULL DEFAULT -1,
    purchaseprice REAL NOT NULL DEFAULT 0,
    language_id INTEGER NOT NULL DEFAULT -1,
    country_id INTEGER NOT NULL DEFAULT -1,
    url TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    label_id INTEGER NOT NULL DEFAULT -1,
    labelnumber TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    studio_id INTEGER NOT NULL DEFAULT -1,
    producer_id INTEGER NOT NULL DEFAULT -1,
    ad INTEGER NOT NULL DEFAULT 0,
    engineer_id INTEGER NOT NULL DEFAULT -1,
    recordingdate DATETIME,
    tourname TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    conductor_id INTEGER NOT NULL DEFAULT -1,
    orchestra_id INTEGER NOT NULL DEFAULT -1,
    freedbid TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    deleted BOOLEAN NOT NULL DEFAULT 0
);
CREATE TABLE tracks (
    track_id INTEGER PRIMARY KEY AUTOINCREMENT,
    tracknumber INTEGER NOT NULL DEFAULT 0,
    title TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    artist_id INTEGER NOT NULL DEFAULT -1,
    cat_id INTEGER NOT NULL DEFAULT -1,
    subcat_id INTEGER NOT NULL DEFAULT -1,
    length TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    notes TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    language_id INTEGER NOT NULL DEFAULT -1,
    country_id INTEGER NOT NULL DEFAULT -1,
    label_id INTEGER NOT NULL DEFAULT -1,
    labelnumber TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    studio_id INTEGER NOT NULL DEFAULT -1,
    producer_id INTEGER NOT NULL DEFAULT -1,
    engineer_id INTEGER NOT NULL DEFAULT -1,
    songwriter_id INTEGER NOT NULL DEFAULT -1,
    conductor_id INTEGER NOT NULL DEFAULT -1,
    orchestra_id INTEGER NOT NULL DEFAULT -1,
    year INTEGER NOT NULL DEFAULT 1900,
    grade INTEGER NOT NULL DEFAULT 1,
    lyrics TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    audiofile TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    music_id INTEGER NOT NULL DEFAULT -1
);
CREATE TABLE music_artists (
    artist_id INTEGER PRIMARY KEY,
    artist_name TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    artist_deleted BOOLEAN NOT NULL DEFAULT 0
);
CREATE TABLE music_types (
    type_id INTEGER PRIMARY KEY,
    type_name TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    type_deleted BOOLEAN NOT NULL DEFAULT 0
);
CREATE TABLE music_categories (
    cat_id INTEGER PRIMARY KEY,
    cat_name TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    cat_deleted BOOLEAN NOT NULL DEFAULT 0
);
CREATE TABLE music_subcategories (
    subcat_id INTEGER PRIMARY KEY,
    subcat_name TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    subcat_deleted BOOLEAN NOT NULL DEFAULT 0
);
CREATE TABLE persons (
    person_id INTEGER PRIMARY KEY,
    person_name TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    person_deleted BOOLEAN NOT NULL DEFAULT 0
);
CREATE TABLE purchasedfrom (
    purchasedfrom_id INTEGER PRIMARY KEY,
    purchasedfrom_name TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    purchasedfrom_deleted BOOLEAN NOT NULL DEFAULT 0
);
CREATE TABLE music_locations (
    location_id INTEGER PRIMARY KEY,
    location_name TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    location_deleted BOOLEAN NOT NULL DEFAULT 0
);
CREATE TABLE conditions (
    condition_id INTEGER PRIMARY KEY,
    condition_name TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    condition_deleted BOOLEAN NOT NULL DEFAULT 0
);
CREATE TABLE languages (
    language_id INTEGER PRIMARY KEY,
    language_name TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    language_deleted BOOLEAN NOT NULL DEFAULT 0
);
CREATE TABLE countries (
    country_id INTEGER PRIMARY KEY,
    country_name TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    country_deleted BOOLEAN NOT NULL DEFAULT 0
);
CREATE TABLE music_labels (
    label_id INTEGER PRIMARY KEY,
    label_name TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    label_deleted BOOLEAN NOT NULL DEFAULT 0
);
CREATE TABLE music_studios (
    studio_id INTEGER PRIMARY KEY,
    studio_name TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    studio_deleted BOOLEAN NOT NULL DEFAULT 0
);
CREATE TABLE music_producers (
    producer_id INTEGER PRIMARY KEY,
    producer_name TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    producer_deleted BOOLEAN NOT NULL DEFAULT 0
);
CREATE TABLE music_engineers (
    engineer_id INTEGER PRIMARY KEY,
    engineer_name TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    engineer_deleted BOOLEAN NOT NULL DEFAULT 0
);
CREATE TABLE music_conductors (
    conductor_id INTEGER PRIMARY KEY,
    conductor_name TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    conductor_deleted BOOLEAN NOT NULL DEFAULT 0
);
CREATE TABLE music_orchestras (
    orchestra_id INTEGER PRIMARY KEY,
    orchestra_name TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    orchestra_deleted BOOLEAN NOT NULL DEFAULT 0
);
CREATE TABLE track_songwriters (
    songwriter_id INTEGER PRIMARY KEY,
    songwriter_name TEXT COLLATE CALYX_NOCASE NOT NULL DEFAULT '',
    songwriter_deleted BOOLEAN NOT NULL DEFAULT 0
);
-- The track list of an item, the folders, the recycle bin and the usage counts.
CREATE INDEX tracks_music_id ON tracks (music_id, tracknumber);
CREATE INDEX music_deleted ON music (deleted);
CREATE INDEX music_artist_id ON music (artist_id);
CREATE INDEX music_cat_id ON music (cat_id);
CREATE INDEX music_type_id ON music (type_id);
CREATE INDEX music_language_id ON music (language_id);
CREATE INDEX music_country_id ON music (country_id);
-- Finding a value by name (FindOrCreateLookup) and the folder order.
CREATE INDEX music_artists_name ON music_artists (artist_name, artist_deleted);
CREATE INDEX music_types_name ON music_types (type_name, type_deleted);
CREATE INDEX music_categories_name ON music_categories (cat_name, cat_deleted);
CREATE INDEX music_subcategories_name ON music_subcategories (subcat_name, subcat_deleted);
CREATE INDEX persons_name ON persons (person_name, person_deleted);
CREATE INDEX purchasedfrom_name ON purchasedfrom (purchasedfrom_name, purchasedfrom_deleted);
CREATE INDEX music_locations_name ON music_locations (location_name, location_deleted);
CREATE INDEX conditions_name ON conditions (condition_name, condition_deleted);
CREATE INDEX languages_name ON languages (language_name, language_deleted);
CREATE INDEX countries_name ON countries (country_name, country_deleted);
CREATE INDEX music_labels_name ON music_labels (label_name, label_deleted);
CREATE INDEX music_studios_name ON music_studios (studio_name, studio_deleted);
CREATE INDEX music_producers_name ON music_producers (producer_name, producer_deleted);
CREATE INDEX music_engineers_name ON music_engineers (engineer_name, engineer_deleted);
CREATE INDEX music_conductors_name ON music_conductors (conductor_name, conductor_deleted);
CREATE INDEX music_orchestras_name ON music_orchestras (orchestra_name, orchestra_deleted);
CREATE INDEX track_songwriters_name ON track_songwriters (songwriter_name, songwriter_deleted);
