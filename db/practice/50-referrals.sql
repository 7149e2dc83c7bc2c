-- Referrals, lab requests and certificates: one row per document, appended and deleted, never
-- changed. The previous-visits view, the visit journal and the documentation printout read
-- Tipus and Cel; the monthly insurer report and the yearly counts read the referral codes.
CREATE TABLE beutalo (
  id INT NOT NULL AUTO_INCREMENT,
  RendelID INT NULL,                    -- rendel.id of the visit during which it was stored
  Naploszam VARCHAR(10) NULL,           -- the visit's journal number
  Tipus INT NULL,                       -- 0 referral, 1 lab request, 2 certificate
  Cel VARCHAR(255) NULL,                -- destination of a referral or lab request
  betegid INT NULL,
  datum DATE NULL,
  TOV_OK VARCHAR(1) NULL,               -- reason, index of the reason list ("1" lab, "2" imaging)
  TOV_IR VARCHAR(9) NULL,               -- institution code; fifth character "1": admits the patient
  TOV_ESZK VARCHAR(1) NULL,             -- means "1" to "5"
  TOV_BNO VARCHAR(10) NULL,             -- diagnosis justifying the referral, upper case
  KT_UT VARCHAR(11) NULL,               -- travel-cost voucher number
  SZOVEG TEXT NULL,                     -- letter; lab request: test ids "12,15"; certificate text
  surgosseg INT NULL,                   -- 0 not urgent, 1 urgent for incapacity, 2 medically urgent
  PRIMARY KEY (id),
  KEY beutalo_rendel (RendelID),
  KEY beutalo_beteg (betegid, datum),
  KEY beutalo_datum (datum)             -- a year's referrals for the yearly counts
);

-- Referral templates (tipus 0: addressee and letter) and certificate templates (tipus 2: text).
CREATE TABLE beutsabl (
  id INT NOT NULL AUTO_INCREMENT,
  tipus INT NULL,
  SABLONNEV VARCHAR(80) NULL,           -- shown in the lists, may be empty
  CEL VARCHAR(255) NULL,
  SZOVEG TEXT NULL,
  PRIMARY KEY (id),
  KEY beutsabl_tipus (tipus, SABLONNEV)
);

-- Institutions chosen for referrals and lab requests, counted per code: from the third choice
-- on, or pinned by hand (99999, which further choices leave alone), an institution is listed
-- among the favourites. One row per code.
CREATE TABLE intkedvenc (
  szkod VARCHAR(9) NOT NULL,
  gyakorisag INT NOT NULL DEFAULT 0,
  PRIMARY KEY (szkod)
);
