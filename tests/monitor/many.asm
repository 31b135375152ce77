; many.asm: MANY.COM fills the monitor's buffer many times with writes that do not
; merge (two handles in turn), then reads at the end of a file until R-sec would wrap.
%include "testprog.inc"

WRITES  equ 600
READS   equ 600

main:
        mov ah, 3Ch
        xor cx, cx
        mov dx, name_1
        int 21h                         ; handle 5
        mov ah, 3Ch
        xor cx, cx
        mov dx, name_2
        int 21h                         ; handle 6
        mov cx, WRITES
.write:
        push cx
        mov bx, 5
        mov ah, 40h
        mov cx, 1
        mov dx, data
        int 21h
        mov bx, 6
        mov ah, 40h
        mov cx, 1
        mov dx, data
        int 21h
        pop cx
        loop .write
        ; 128 sectors asked each time: 511 reads fit in one record's R-sec
        mov cx, READS
.read:
        push cx
        mov bx, 5
        mov ah, 3Fh
        mov cx, 0FFFFh
        mov dx, data
        int 21h
        pop cx
        loop .read
        mov bx, 5
        mov ah, 3Eh
        int 21h
        mov bx, 6
        mov ah, 3Eh
        int 21h
        mov si, tag
        call report_psp
        jmp finish

tag             db "MANY", 0
name_1          db "M1.DAT", 0
name_2          db "M2.DAT", 0
data            db 'm'
