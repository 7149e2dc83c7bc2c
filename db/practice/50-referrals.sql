-- Referrals, lab requests and certificates: one row per document. The referral and certificate
-- dialogs own this table and add their own columns; the previous-visits view, the visit journal
-- and the documentation printout read the columns below.
CREATE TABLE beutalo (
  id INT NOT NULL AUTO_INCREMENT,
  RendelID INT NULL,                    -- rendel.id of the visit during which it was stored
  Naploszam VARCHAR(10) NULL,           -- the visit's journal number
  Tipus INT NULL,                       -- 0 referral, 1 lab request, 2 certificate
  Cel VARCHAR(255) NULL,                -- destination of a referral or lab request
  betegid INT NULL,
  datum DATE NULL,
  PRIMARY KEY (id),
  KEY beutalo_rendel (RendelID),
  KEY beutalo_beteg (betegid, datum)
);
