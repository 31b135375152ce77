; disklayr.asm: DISKLAYR.COM, a test-only resident layer below the monitor. During some
; DOS calls it moves a known number of sectors of the floppy in drive A with INT 13h, as
; a DOS serving a BIOS disk would, so that the monitor's P-sec, I/O and PIO can be
; checked exactly:
;   3Fh with CX >= 512: reads CX / 512 sectors (at most 8), in requests of up to 4
;   40h with CX >= 512: the same, each request read and written back in place
;   3Eh: one read of drive B, which has no disk, so the request fails
;   14h and 4Bh: one sector read
;   4Eh: one sector read, which the monitor must not count when the find-first is its
;        own (it looks up the size of a program being executed)
; It then passes the call on to DOS.
        cpu 8086
%include "resident.inc"
        org 100h

CHUNK   equ 4

        jmp main
old_int21       dd 0

hook:
        cmp ah, 3Fh
        je .transfer
        cmp ah, 40h
        je .transfer
        cmp ah, 3Eh
        je .failing
        cmp ah, 14h
        je .one
        cmp ah, 4Bh
        je .one
        cmp ah, 4Eh
        je .one
.pass:
        jmp far [cs:old_int21]
.one:
        push ax
        push cx
        mov al, 1
        mov cl, 02h
        call disk
        pop cx
        pop ax
        jmp .pass
.failing:
        push ax
        push bx
        push cx
        push dx
        push es
        push cs
        pop es
        mov ax, 0201h
        mov cx, 0001h
        mov dx, 0001h
        mov bx, sectors
        int 13h
        pop es
        pop dx
        pop cx
        pop bx
        pop ax
        jmp .pass
.transfer:
        push ax
        push cx
        mov al, ch
        shr al, 1                       ; CX / 512
        cmp al, 8
        jbe .count
        mov al, 8
.count:
        mov cl, ah
.chunk:
        or al, al
        jz .done
        mov ch, al
        cmp al, CHUNK
        jbe .last
        mov al, CHUNK
.last:
        sub ch, al
        push cx
        push ax
        mov cl, 02h
        call disk
        pop ax
        pop cx
        cmp cl, 40h
        jne .next
        push cx
        push ax
        mov cl, 03h
        call disk
        pop ax
        pop cx
.next:
        mov al, ch
        jmp .chunk
.done:
        pop cx
        pop ax
        jmp .pass

; disk: BIOS function CL on AL sectors from cylinder 0, head 0, sector 1 of drive A.
disk:
        push ax
        push bx
        push cx
        push dx
        push es
        mov ah, cl
        push cs
        pop es
        mov bx, sectors
        mov cx, 0001h
        mov dx, 0000h
        int 13h
        pop es
        pop dx
        pop cx
        pop bx
        pop ax
        ret

        align 16
sectors times CHUNK * 512 db 0
resident_end:

main:
        hook_int21_and_stay_resident
